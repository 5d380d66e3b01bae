#include "game/economy/mega_shop_manager.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/allies/ally_spawner.h"
#include "game/economy/button_info.h"
#include "game/economy/button_info2.h"
#include "game/economy/coin_text.h"
#include "game/economy/pressed_button.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_labels.h"
#include "game/economy/shop_manager.h"

namespace pb {

namespace {

constexpr std::array<int, 9> kAllyPrices{100, 100, 200, 250, 300, 500, 550, 600, 700};
constexpr int kItemCount = 17;

}  // namespace

void megaShopManager::describe(TypeBuilder<megaShopManager>& t) {
    t.field("coins", &megaShopManager::coins)
        .field("coinsTXT", &megaShopManager::coinsTXT)
        .field("AS", &megaShopManager::AS);
    describeGunLocks<megaShopManager>(t);
    t.operation("Buyimp", &megaShopManager::Buyimp)
        .operation("Buyspiny", &megaShopManager::Buyspiny)
        .operation("Buyspeed", &megaShopManager::Buyspeed)
        .operation("Buygassy", &megaShopManager::Buygassy)
        .operation("Buywizard", &megaShopManager::Buywizard)
        .operation("Buycclown", &megaShopManager::Buycclown)
        .operation("Buybclown", &megaShopManager::Buybclown)
        .operation("Buyroller", &megaShopManager::Buyroller)
        .operation("Buywizardfollow", &megaShopManager::Buywizardfollow)
        .operation("purplegun", &megaShopManager::purplegun)
        .operation("gassycannon", &megaShopManager::gassycannon)
        .operation("firegun", &megaShopManager::firegun)
        .operation("bubblegun", &megaShopManager::bubblegun)
        .operation("chainsaw", &megaShopManager::chainsaw)
        .operation("speedgun", &megaShopManager::speedgun)
        .operation("whitegun", &megaShopManager::whitegun);
}

void megaShopManager::Start() {
    showCoins();
    for (int n = 1; n <= kItemCount; ++n) item[kItemRow][n] = n;
    for (size_t i = 0; i < kAllyPrices.size(); ++i) item[kPriceRow][i + 1] = kAllyPrices[i];
    for (int n = 0; n < kShopGunCount; ++n)
        item[kPriceRow][kFirstGunItem + n] = shopGunInfo(shopGunsByPrice()[size_t(n)]).price;
    loadOwnership(world().service<SettingsStore>());
}

void megaShopManager::Update() {
    showCoins();
    applyLocks();
}

void megaShopManager::Buyimp() {
    buyAllyItem(&allySpawner::imp, &allySpawner::Imp);
}
void megaShopManager::Buyspiny() {
    buyAllyItem(&allySpawner::spiny, &allySpawner::Spiny);
}
void megaShopManager::Buyspeed() {
    buyAllyItem(&allySpawner::speed, &allySpawner::Speed);
}
void megaShopManager::Buygassy() {
    buyAllyItem(&allySpawner::gassy, &allySpawner::Gassy);
}
void megaShopManager::Buywizard() {
    buyAllyItem(&allySpawner::wizard, &allySpawner::Wizard);
}
void megaShopManager::Buycclown() {
    buyAllyItem(&allySpawner::Cclown, &allySpawner::cclown);
}
void megaShopManager::Buybclown() {
    buyAllyItem(&allySpawner::Bclown, &allySpawner::bclown);
}
void megaShopManager::Buyroller() {
    buyAllyItem(&allySpawner::roller, &allySpawner::Roller);
}
void megaShopManager::Buywizardfollow() {
    buyAllyItem(&allySpawner::Followwizard, &allySpawner::followwizard);
}
void megaShopManager::purplegun() {
    buyGun(ShopGun::purple);
}
void megaShopManager::gassycannon() {
    buyGun(ShopGun::gassy);
}
void megaShopManager::firegun() {
    buyGun(ShopGun::fire);
}
void megaShopManager::bubblegun() {
    buyGun(ShopGun::bubbles);
}
void megaShopManager::chainsaw() {
    buyGun(ShopGun::chainsaw);
}
void megaShopManager::speedgun() {
    buyGun(ShopGun::speed);
}
void megaShopManager::whitegun() {
    buyGun(ShopGun::white);
}

std::optional<int> megaShopManager::priceOf(int itemId) const {
    if (itemId < 0 || itemId >= kTableSize) return std::nullopt;
    return item[kPriceRow][itemId];
}

std::optional<std::string> megaShopManager::priceLabel(int itemId) {
    const std::optional<int> price = priceOf(itemId);
    if (!price) return std::nullopt;
    std::optional<ShopGun> gun;
    if (itemId >= kFirstGunItem && itemId < kFirstGunItem + kShopGunCount)
        gun = shopGunsByPrice()[size_t(itemId - kFirstGunItem)];
    return itemLabel(*price, gun, *this);
}

void megaShopManager::showCoins() {
    coins = shopManager::coins;
    if (Text* label = coinsTXT.get()) label->setText(coinText(coins));
}

void megaShopManager::buyAllyItem(Prefab allySpawner::*ally, void (allySpawner::*summon)()) {
    const ButtonInfo* info = pressedButtonInfo<ButtonInfo>(world());
    if (!info) return;
    const std::optional<int> price = priceOf(info->ItemID);
    if (!price || !buyAlly(AS.get(), ally, summon, static_cast<float>(*price))) return;
    if (SettingsStore* store = world().service<SettingsStore>())
        store->SetFloat(kCoinsKey, shopManager::coins);
    showCoins();
}

void megaShopManager::buyGun(ShopGun gun) {
    const ButtonInfo2* info = pressedButtonInfo<ButtonInfo2>(world());
    if (!info) return;
    const std::optional<int> price = priceOf(info->ItemID2);
    if (price && buyShopGun(*this, gun, static_cast<float>(*price), world().service<SettingsStore>()))
        showCoins();
}

}  // namespace pb
