#include "game/economy/saved_coins.h"

#include <cmath>
#include <limits>

#include "engine/platform/settings_store.h"

namespace pb {

std::optional<float> savedCoins(const SettingsStore& store) {
    if (!store.HasKey(kCoinsKey)) return std::nullopt;
    // The store holds no NaN, so NaN back means the key holds an int.
    const float asFloat = store.GetFloat(kCoinsKey, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(asFloat)) return asFloat;
    return static_cast<float>(store.GetInt(kCoinsKey));
}

}  // namespace pb
