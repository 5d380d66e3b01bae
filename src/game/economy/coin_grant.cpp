/*
 * Adds coins to the balance and writes them through to the saved settings. grantCoins pays on
 * every call, while grantPurchase first looks the transaction up in the journal, then stores the
 * coins, records the transaction and saves both together. Without a settings store both change
 * only the balance in memory, and a repeated transaction is then not recognised.
 */
#include "game/economy/coin_grant.h"

#include <spdlog/spdlog.h>

#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/stop_point.h"
#include "engine/platform/transaction_id.h"
#include "engine/ui/player_notices.h"
#include "game/economy/purchase_journal.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_manager.h"

namespace pb {

bool grantCoins(World& world, float amount) {
    shopManager::coins += amount;
    SettingsStore* store = world.service<SettingsStore>();
    if (!store) return true;
    store->SetFloat(kCoinsKey, shopManager::coins);
    return store->save();
}

namespace {

PurchaseGrant refuse(World& world) {
    if (PlayerNotices* notices = world.service<PlayerNotices>()) notices->tell(kPurchaseDelayedNotice);
    return PurchaseGrant::Refused;
}

}  // namespace

PurchaseGrant grantPurchase(World& world, const std::string& transaction, float amount) {
    const std::optional<std::int64_t> number = transactionNumber(transaction);
    if (!number) {
        spdlog::error("purchases: refused the transaction \"{}\": the store issues no such id",
                      transaction.substr(0, 64));
        return PurchaseGrant::Refused;
    }
    SettingsStore* store = world.service<SettingsStore>();
    if (!store) {
        shopManager::coins += amount;
        return PurchaseGrant::Settled;
    }
    PurchaseJournal journal(*store);
    // A repeated transaction pays nothing more, but the save that followed its payment may have
    // failed, so the answer depends on whether the store can be saved now.
    if (journal.holds(*number))
        return store->saveIfChanged() ? PurchaseGrant::Settled : PurchaseGrant::Unsaved;
    // The coins first, as they can be put back: a journal that refuses its entry leaves no coins given.
    const std::optional<float> before = store->GetNumber(kCoinsKey);
    if (!store->SetFloat(kCoinsKey, shopManager::coins + amount)) return refuse(world);
    if (!journal.record(*number)) {
        // A key that was absent is deleted again rather than written as 0, so the store ends as it
        // began.
        if (before)
            store->SetFloat(kCoinsKey, *before);
        else
            store->DeleteKey(kCoinsKey);
        return refuse(world);
    }
    // The balance in memory rises only after both writes were accepted, so a refusal leaves it
    // untouched. With 50 coins and an amount of 200, the store takes 250 first and the balance
    // follows.
    shopManager::coins += amount;
    if (PlayerNotices* notices = world.service<PlayerNotices>()) notices->resolved(kPurchaseDelayedNotice);
    stopPoint("purchase-granted");
    return store->save() ? PurchaseGrant::Settled : PurchaseGrant::Unsaved;
}

}  // namespace pb
