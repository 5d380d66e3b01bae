/*
 * Keeps the coin balance in step with the saved settings and sells allies for it. Start has to
 * come before the first Update, because Update writes the balance in memory over the saved one. A
 * purchase runs from a bound operation through buyAllyKind, which looks up the price in the table
 * Start filled, to buyAlly, which checks, charges and summons.
 */
#include "game/economy/shop_manager.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/allies/ally_spawner.h"
#include "game/economy/button_info.h"
#include "game/economy/coin_text.h"
#include "game/economy/pressed_button.h"
#include "game/economy/saved_coins.h"

namespace pb {

namespace {

// Index 0 belongs to item 1, so item 4 costs kPrices[3], 250.
constexpr std::array<int, 9> kPrices{100, 100, 200, 250, 300, 500, 550, 600, 700};
constexpr int kItemCount = 10;

}  // namespace

// Clears only the balance in memory; a saved one comes back with the next Start.
void shopManager::resetStatics() {
    coins = 0;
}

void shopManager::describe(TypeBuilder<shopManager>& t) {
    t.field("coinsTXT", &shopManager::coinsTXT)
        .field("AS", &shopManager::AS)
        .operation("Reset", &shopManager::Reset);
    describeAllyPurchases(t);
}

void shopManager::Start() {
    loadCoins();
    fillTable();
}

void shopManager::Update() {
    coinLabel_.show(coinsTXT.get(), coins);
    if (SettingsStore* s = store()) s->SetFloat(kCoinsKey, coins);
}

void shopManager::Reset() {
    // The next Update writes the balance in memory back under the coins key.
    if (SettingsStore* s = store()) s->DeleteAll();
}

std::optional<int> shopManager::priceOf(int itemId) const {
    if (itemId < 0 || itemId >= kTableSize) return std::nullopt;
    return aids[kPriceRow][itemId];
}

SettingsStore* shopManager::store() const {
    return world().service<SettingsStore>();
}

// Replaces the balance rather than adding to it; without a saved balance the one in memory stands.
void shopManager::loadCoins() {
    if (const SettingsStore* s = store())
        if (auto saved = savedCoins(*s)) coins = *saved;
}

void shopManager::fillTable() {
    for (int item = 1; item <= kItemCount; ++item) aids[kItemRow][item] = item;
    for (size_t i = 0; i < kPrices.size(); ++i) aids[kPriceRow][i + 1] = kPrices[i];
}

void shopManager::buyAllyKind(Prefab allySpawner::*ally, void (allySpawner::*summon)()) {
    const ButtonInfo* info = pressedButtonInfo<ButtonInfo>(world());
    if (!info) return;
    const std::optional<int> price = priceOf(info->ItemID);
    if (!price) return;
    // A sale shows the new balance at once instead of waiting for the next Update.
    if (buyAlly(AS.get(), ally, summon, static_cast<float>(*price))) coinLabel_.show(coinsTXT.get(), coins);
}

bool buyAlly(allySpawner* summoner, Prefab allySpawner::*ally, void (allySpawner::*summon)(), float price) {
    // Having exactly the price is enough: 250 coins pay for a 250 ally and leave 0.
    if (shopManager::coins < price) return false;
    if (!summoner || !summoner->allyspawnPoint || !(summoner->*ally)) return false;
    shopManager::coins -= price;
    (summoner->*summon)();
    return true;
}

}  // namespace pb
