/*
 * Sells the seven guns at prices held in the shop's own fields. Start loads ownership from the
 * saved settings, and each Update turns it into shown or hidden transparent buttons. A purchase
 * goes through buyShopGun, which marks the same ownership fields, so the next Update hides the
 * bought gun's button.
 */
#include "game/economy/ammo_shop.h"

#include <array>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"

namespace pb {

void ammoShop::describe(TypeBuilder<ammoShop>& t) {
    t.field("purpleGunprice", &ammoShop::purpleGunprice)
        .field("gassyCannonprice", &ammoShop::gassyCannonprice)
        .field("fireGunprice", &ammoShop::fireGunprice)
        .field("bubbleGunprice", &ammoShop::bubbleGunprice)
        .field("chainSawprice", &ammoShop::chainSawprice)
        .field("speedGunprice", &ammoShop::speedGunprice)
        .field("whiteGunprice", &ammoShop::whiteGunprice);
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
    // Each gun's price field, in the order of ShopGun.
    static constexpr std::array<float ammoShop::*, kShopGunCount> kPrices{
        &ammoShop::gassyCannonprice, &ammoShop::purpleGunprice, &ammoShop::fireGunprice,
        &ammoShop::bubbleGunprice,   &ammoShop::chainSawprice,  &ammoShop::speedGunprice,
        &ammoShop::whiteGunprice};
    // The index is the enum's value, not the order in which the fields are declared: purple is 1
    // and finds purpleGunprice, 4500 by default. Reordering ShopGun without this table would
    // compile and charge the wrong prices.
    return this->*kPrices[size_t(gun)];
}

void ammoShop::buyGun(ShopGun gun) {
    buyShopGun(*this, gun, priceOf(gun), world().service<SettingsStore>());
}

}  // namespace pb
