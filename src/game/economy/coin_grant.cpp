#include "game/economy/coin_grant.h"

#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/stop_point.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_manager.h"

namespace pb {

namespace {

// The journal of paid transactions lives in the saved settings, one key each: it is erased with the
// rest of the progress by a Reset, which is harmless since the store forgets a transaction once it is
// confirmed.
constexpr const char* kTransactionPrefix = "transaction.";

}  // namespace

std::string transactionKey(const std::string& transaction) {
    return kTransactionPrefix + transaction;
}

bool grantCoins(World& world, float amount) {
    shopManager::coins += amount;
    SettingsStore* store = world.service<SettingsStore>();
    if (!store) return true;
    store->SetFloat(kCoinsKey, shopManager::coins);
    return store->save();
}

bool grantPurchase(World& world, const std::string& transaction, float amount) {
    SettingsStore* store = world.service<SettingsStore>();
    if (!store) {
        shopManager::coins += amount;
        return true;
    }
    const std::string key = transactionKey(transaction);
    if (store->HasKey(key)) return store->saveIfChanged();
    shopManager::coins += amount;
    store->SetFloat(kCoinsKey, shopManager::coins);
    store->SetInt(key, 1);
    stopPoint("purchase-granted");
    return store->save();
}

}  // namespace pb
