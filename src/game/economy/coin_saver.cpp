/*
 * Copies the coin balance into the saved settings at the end of a frame that changed it, using
 * stored_ to tell a change.
 */
#include "game/economy/coin_saver.h"

#include "engine/platform/settings_store.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_manager.h"

namespace pb {

CoinSaver::CoinSaver(World& world, SettingsStore& store) : world_(world), store_(store) {
    if (auto saved = savedCoins(store_)) shopManager::coins = *saved;
    // Taken before the system is added, so a balance that was just loaded, or was never saved, is
    // not written until it changes.
    stored_ = shopManager::coins;
    world_.addSystem(this);
}

CoinSaver::~CoinSaver() {
    world_.removeSystem(this);
}

void CoinSaver::endOfFrame() {
    if (shopManager::coins == stored_) return;
    stored_ = shopManager::coins;
    store_.SetFloat(kCoinsKey, stored_);
}

}  // namespace pb
