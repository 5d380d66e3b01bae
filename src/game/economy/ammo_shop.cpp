#include "game/economy/ammo_shop.h"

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
    describeGunLocks<ammoShop>(t);
    t.operation("Reset", &ammoShop::Reset)
        .operation("purplegun", &ammoShop::purplegun)
        .operation("gassycannon", &ammoShop::gassycannon)
        .operation("firegun", &ammoShop::firegun)
        .operation("bubblegun", &ammoShop::bubblegun)
        .operation("chainsaw", &ammoShop::chainsaw)
        .operation("speedgun", &ammoShop::speedgun)
        .operation("whitegun", &ammoShop::whitegun);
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

void ammoShop::purplegun() {
    buy(ShopGun::purple, purpleGunprice);
}
void ammoShop::gassycannon() {
    buy(ShopGun::gassy, gassyCannonprice);
}
void ammoShop::firegun() {
    buy(ShopGun::fire, fireGunprice);
}
void ammoShop::bubblegun() {
    buy(ShopGun::bubbles, bubbleGunprice);
}
void ammoShop::chainsaw() {
    buy(ShopGun::chainsaw, chainSawprice);
}
void ammoShop::speedgun() {
    buy(ShopGun::speed, speedGunprice);
}
void ammoShop::whitegun() {
    buy(ShopGun::white, whiteGunprice);
}

void ammoShop::buy(ShopGun gun, float price) {
    buyShopGun(*this, gun, price, world().service<SettingsStore>());
}

}  // namespace pb
