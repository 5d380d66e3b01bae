/*
 * Sells allies and guns from one item table, with allies in columns 1 to 9 and guns from column
 * 10. Start fills the prices, and purchases look them up by the item ID on the pressed button.
 * Both kinds spend the balance in shopManager, which showCoins copies back after a sale and on
 * each frame.
 */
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

// Entry i prices item i + 1, so the ninth, 700, belongs to item 9, the last column before
// kFirstGunItem. A tenth entry would land in the first gun's column.
constexpr std::array<int, 9> kAllyPrices{100, 100, 200, 250, 300, 500, 550, 600, 700};

// The numbered items: the allies, the guns, and one more that the table has always numbered unpriced.
size_t itemCount() {
    // With 3 guns this gives 13: guns take items 10 to 12, and 13 is numbered but gets no price.
    // The constructor adds one more column because item 0 takes up an index.
    return size_t(megaShopManager::kFirstGunItem) + gunTable().soldCount();
}

}  // namespace

void megaShopManager::describe(TypeBuilder<megaShopManager>& t) {
    t.field("coins", &megaShopManager::coins)
        .field("coinsTXT", &megaShopManager::coinsTXT)
        .field("AS", &megaShopManager::AS);
    describeGunPurchases(t);
    describeAllyPurchases(t);
}

megaShopManager::megaShopManager() : item(itemTable(itemCount() + 1)) {}

void megaShopManager::Start() {
    showCoins();
    const GunTable& table = gunTable();
    for (size_t n = 1; n <= itemCount(); ++n) item[kItemRow][n] = int(n);
    for (size_t i = 0; i < kAllyPrices.size(); ++i) item[kPriceRow][i + 1] = kAllyPrices[i];
    for (size_t n = 0; n < table.soldCount(); ++n)
        item[kPriceRow][kFirstGunItem + n] = table.sold(table.byPrice()[n]).price;
    loadOwnership(world().service<SettingsStore>());
}

void megaShopManager::Update() {
    showCoins();
    applyLocks();
}

std::optional<int> megaShopManager::priceOf(int itemId) const {
    if (itemId < 0 || size_t(itemId) >= item[kPriceRow].size()) return std::nullopt;
    return item[kPriceRow][size_t(itemId)];
}

std::optional<std::string> megaShopManager::priceLabel(int itemId) {
    const std::optional<int> price = priceOf(itemId);
    if (!price) return std::nullopt;
    return itemLabel(*price, gunAtItem(itemId, kFirstGunItem), *this);
}

void megaShopManager::showCoins() {
    coins = shopManager::coins;
    coinLabel_.show(coinsTXT.get(), coins);
}

// The caller chooses the ally by two member pointers, its prefab and the method that summons it;
// the price comes only from the pressed button, so without one nothing is bought.
void megaShopManager::buyAllyKind(Prefab allySpawner::*ally, void (allySpawner::*summon)()) {
    const ButtonInfo* info = pressedButtonInfo<ButtonInfo>(world());
    if (!info) return;
    const std::optional<int> price = priceOf(info->ItemID);
    if (!price || !buyAlly(AS.get(), ally, summon, static_cast<float>(*price))) return;
    // Ally purchases save the balance here, while buyShopGun stores it itself. With no settings
    // store the ally stays bought and the save is skipped.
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
