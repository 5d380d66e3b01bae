/*
 * Sells guns from a price table that Start fills from the gun table. A purchase joins two sources:
 * the called operation names the gun, while the item ID on the pressed button picks the price, so
 * a button must carry the ID of the gun it buys. The balance itself lives in shopManager, and this
 * shop only copies it for its label.
 */
#include "game/economy/gunshop_manager.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/economy/button_info2.h"
#include "game/economy/coin_text.h"
#include "game/economy/pressed_button.h"
#include "game/economy/shop_labels.h"
#include "game/economy/shop_manager.h"

namespace pb {

float gunshopManager::coins1 = 0;

void gunshopManager::resetStatics() {
    coins1 = 0;
}

void gunshopManager::describe(TypeBuilder<gunshopManager>& t) {
    t.field("coinsTXT", &gunshopManager::coinsTXT);
    t.operation("Reset", &gunshopManager::Reset);
    describeGunPurchases(t);
}

gunshopManager::gunshopManager() : guns(itemTable(gunTable().soldCount() + 1)) {}

void gunshopManager::Start() {
    const GunTable& table = gunTable();
    for (size_t n = 1; n <= table.soldCount(); ++n) {
        guns[kItemRow][n] = int(n);
        // Items count from 1 and byPrice() from 0, so item 1 gets the price of byPrice()[0], the
        // cheapest gun. priceLabel must pass the same first item, 1, to gunAtItem.
        guns[kPriceRow][n] = table.sold(table.byPrice()[n - 1]).price;
    }
    loadOwnership(world().service<SettingsStore>());
    showCoins();
}

// The label follows the balance every frame, so coins paid while the shop is open show at once.
void gunshopManager::Update() {
    showCoins();
    applyLocks();
}

void gunshopManager::Reset() {
    eraseSavedProgress(world().service<SettingsStore>());
}

std::optional<int> gunshopManager::priceOf(int itemId) const {
    if (itemId < 0 || size_t(itemId) >= guns[kPriceRow].size()) return std::nullopt;
    return guns[kPriceRow][size_t(itemId)];
}

std::optional<std::string> gunshopManager::priceLabel(int itemId) {
    const std::optional<int> price = priceOf(itemId);
    if (!price) return std::nullopt;
    return itemLabel(*price, gunAtItem(itemId, 1), *this);
}

void gunshopManager::buyGun(ShopGun gun) {
    const ButtonInfo2* info = pressedButtonInfo<ButtonInfo2>(world());
    if (!info) return;
    const std::optional<int> price = priceOf(info->ItemID2);
    if (!price) return;
    if (buyShopGun(*this, gun, static_cast<float>(*price), world().service<SettingsStore>())) showCoins();
}

void gunshopManager::showCoins() {
    // Overwritten from the shared balance on every call, so a value written to coins1 elsewhere is
    // lost and spends nothing.
    coins1 = shopManager::coins;
    coinLabel_.show(coinsTXT.get(), coins1);
}

}  // namespace pb
