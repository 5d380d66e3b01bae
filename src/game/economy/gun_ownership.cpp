/*
 * Holds the gun ownership rules the shops share: loading what is owned, showing or hiding locks,
 * and charging coins for a gun. Ownership is indexed by ShopGun in the order of the gun table,
 * while shop items count through the guns by price, and gunAtItem converts between the two.
 */
#include "game/economy/gun_ownership.h"

#include <algorithm>

#include "engine/platform/settings_store.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_manager.h"

namespace pb {

GunLockFields::GunLockFields() : owned(gunTable().soldCount(), kNotOwned), locks(gunTable().soldCount()) {}

void GunLockFields::loadOwnership(const SettingsStore* store) {
    for (ShopGun gun = 0; gun < owned.size(); ++gun) {
        ownership(gun) = store ? store->GetInt(gunTable().sold(gun).saved, 0) : 0;
    }
}

void GunLockFields::applyLocks() {
    for (ShopGun gun = 0; gun < owned.size(); ++gun) {
        GameObject* lock = lockOf(gun).get();
        if (!lock) continue;
        // A value that is neither kOwned nor kNotOwned leaves the lock as it was.
        if (ownership(gun) == kOwned) lock->SetActive(false);
        if (ownership(gun) == kNotOwned) lock->SetActive(true);
    }
}

std::optional<ShopGun> gunAtItem(int item, int first) {
    const int n = item - first;
    // With first at 4, item 6 gives n = 2, the third entry of byPrice; items below 4 or past the
    // last sold gun give none.
    if (n < 0 || size_t(n) >= gunTable().soldCount()) return std::nullopt;
    return gunTable().byPrice()[size_t(n)];
}

std::vector<std::vector<int>> itemTable(size_t size) {
    // At least 3 rows are made whatever the size: 2 gives 3 rows of 2 columns, 5 gives 5 rows of
    // 5.
    return std::vector<std::vector<int>>(std::max<size_t>(size, 3), std::vector<int>(size));
}

bool buyShopGun(GunLockFields& locks, ShopGun gun, float price, SettingsStore* store) {
    int& owned = locks.ownership(gun);
    // A balance equal to the price is enough: 250 coins buy a gun at 250 and leave 0.
    if (owned == kOwned || shopManager::coins < price) return false;
    shopManager::coins -= price;
    owned = kOwned;
    if (store) {
        store->SetInt(gunTable().sold(gun).saved, kOwned);
        store->SetFloat(kCoinsKey, shopManager::coins);
    }
    return true;
}

void eraseSavedProgress(SettingsStore* store) {
    // This empties the whole store, not just the guns, while ownership and coins already in memory
    // keep their values.
    if (store) store->DeleteAll();
}

}  // namespace pb
