/*
 * Sells guns for coins through the shared ownership helpers: Start loads what is owned, and Update
 * reapplies the locks each frame, so a purchase shows without a further call.
 */
#include "game/economy/ammo_shop.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"

namespace pb {

ammoShop::ammoShop() {
    for (ShopGun gun = 0; gun < gunTable().soldCount(); ++gun)
        prices.push_back(float(gunTable().sold(gun).price));
}

void ammoShop::describe(TypeBuilder<ammoShop>& t) {
    const GunTable& guns = gunTable();
    // The constructor has already given prices one element per sold gun, so each index bound here
    // exists; priceOf relies on the same and checks no bounds.
    for (ShopGun gun = 0; gun < guns.soldCount(); ++gun)
        t.field(guns.sold(gun).ammoPrice, &ammoShop::prices, gun);
    t.operation("Reset", &ammoShop::Reset);
    describeGunPurchases(t);
}

void ammoShop::Start() {
    loadOwnership(world().service<SettingsStore>());
}

void ammoShop::Update() {
    applyLocks();
}

void ammoShop::Reset() {
    eraseSavedProgress(world().service<SettingsStore>());
}

float ammoShop::priceOf(ShopGun gun) const {
    return prices[gun];
}

void ammoShop::buyGun(ShopGun gun) {
    buyShopGun(*this, gun, priceOf(gun), world().service<SettingsStore>());
}

}  // namespace pb
