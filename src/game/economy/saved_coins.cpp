/*
 * Reads the saved balance as a number, keeping an absent key distinct from a saved 0.
 */
#include "game/economy/saved_coins.h"

#include "engine/platform/settings_store.h"

namespace pb {

std::optional<float> savedCoins(const SettingsStore& store) {
    return store.GetNumber(kCoinsKey);
}

}  // namespace pb
