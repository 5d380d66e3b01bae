/*
 * Holds the ownership rules the gun shops share: each gun's saved key and price, its lock, and how
 * a purchase is paid. A shop loads its fields from the store first, then applyLocks turns them
 * into shown or hidden buttons. buyShopGun spends the shared balance and marks the field, so the
 * next applyLocks hides the lock.
 */
#include "game/economy/gun_ownership.h"

#include "engine/platform/settings_store.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_manager.h"

namespace pb {

namespace {

// Indexed by the value of ShopGun, so the rows must keep the enum's order: fire is 2 and finds
// "firereferenceTXT" at 2500. The keys name values in players' saved settings; under a changed
// key, a gun already bought would read as absent.
constexpr std::array<ShopGunInfo, kShopGunCount> kGuns{{
    {"gassyreferenceTXT", 1500},
    {"purplereferenceTXT", 4500},
    {"firereferenceTXT", 2500},
    {"bubblesreferenceTXT", 3500},
    {"chainsawreferenceTXT", 6500},
    {"speedreferenceTXT", 5500},
    {"whitereferenceTXT", 7500},
}};

}  // namespace

const ShopGunInfo& shopGunInfo(ShopGun gun) {
    return kGuns[static_cast<size_t>(gun)];
}

const std::array<ShopGun, kShopGunCount>& shopGunsByPrice() {
    // Nothing sorts this list, so it must be kept in step with the prices in kGuns: 1500, 2500,
    // 3500, 4500, 5500, 6500, 7500. A price change that alters the ranking has to move the gun
    // here as well.
    static constexpr std::array<ShopGun, kShopGunCount> kByPrice{
        ShopGun::gassy, ShopGun::fire,     ShopGun::bubbles, ShopGun::purple,
        ShopGun::speed, ShopGun::chainsaw, ShopGun::white};
    return kByPrice;
}

// Returns a reference because loadOwnership and buyShopGun write through it. White leaves the
// switch for the last return, which gives every path a result.
int& GunLockFields::ownership(ShopGun gun) {
    switch (gun) {
        case ShopGun::gassy:
            return gassyreferenceTXT;
        case ShopGun::purple:
            return purplereferenceTXT;
        case ShopGun::fire:
            return firereferenceTXT;
        case ShopGun::bubbles:
            return bubblesreferenceTXT;
        case ShopGun::chainsaw:
            return chainsawreferenceTXT;
        case ShopGun::speed:
            return speedreferenceTXT;
        case ShopGun::white:
            break;
    }
    return whitereferenceTXT;
}

Ref<GameObject>& GunLockFields::lockOf(ShopGun gun) {
    switch (gun) {
        case ShopGun::gassy:
            return transparentButton;
        case ShopGun::purple:
            return purpleguntransparentButton;
        case ShopGun::fire:
            return fireguntransparentButton;
        case ShopGun::bubbles:
            return bubblesguntransparentButton;
        case ShopGun::chainsaw:
            return chainsawtransparentButton;
        case ShopGun::speed:
            return speedguntransparentButton;
        case ShopGun::white:
            break;
    }
    return whiteguntransparentButton;
}

void GunLockFields::loadOwnership(const SettingsStore* store) {
    for (int g = 0; g < kShopGunCount; ++g) {
        const auto gun = static_cast<ShopGun>(g);
        // Without a store or a key the field becomes 0, which is neither kOwned nor kNotOwned:
        // applyLocks then leaves the button alone, and the gun can still be bought.
        ownership(gun) = store ? store->GetInt(shopGunInfo(gun).key, 0) : 0;
    }
}

void GunLockFields::applyLocks() {
    for (int g = 0; g < kShopGunCount; ++g) {
        const auto gun = static_cast<ShopGun>(g);
        GameObject* lock = lockOf(gun).get();
        if (!lock) continue;
        if (ownership(gun) == kOwned) lock->SetActive(false);
        if (ownership(gun) == kNotOwned) lock->SetActive(true);
    }
}

bool buyShopGun(GunLockFields& locks, ShopGun gun, float price, SettingsStore* store) {
    int& owned = locks.ownership(gun);
    // Only kOwned blocks a purchase, and a balance equal to the price is enough: 1500 coins buy a
    // gun at 1500 and leave 0.
    if (owned == kOwned || shopManager::coins < price) return false;
    shopManager::coins -= price;
    // Set even without a store, so a second press is refused and the lock goes for as long as this
    // shop lives.
    owned = kOwned;
    if (store) {
        store->SetInt(shopGunInfo(gun).key, kOwned);
        store->SetFloat(kCoinsKey, shopManager::coins);
    }
    return true;
}

void eraseSavedProgress(SettingsStore* store) {
    // Only the store is emptied; ownership fields and the coin balance in memory keep their
    // values.
    if (store) store->DeleteAll();
}

}  // namespace pb
