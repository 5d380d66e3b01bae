#include "game/economy/shop_manager.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/event_system.h"
#include "game/allies/ally_spawner.h"
#include "game/economy/button_info.h"
#include "game/economy/coin_text.h"
#include "game/economy/saved_coins.h"

namespace pb {

namespace {

constexpr std::array<int, 9> kPrices{100, 100, 200, 250, 300, 500, 550, 600, 700};
constexpr int kItemCount = 10;

}  // namespace

float shopManager::coins = 0;

void shopManager::resetStatics() {
    coins = 0;
}

void shopManager::describe(TypeBuilder<shopManager>& t) {
    t.field("coinsTXT", &shopManager::coinsTXT)
        .field("AS", &shopManager::AS)
        .operation("Reset", &shopManager::Reset)
        .operation("Buyimp", &shopManager::Buyimp)
        .operation("Buyspiny", &shopManager::Buyspiny)
        .operation("Buyspeed", &shopManager::Buyspeed)
        .operation("Buygassy", &shopManager::Buygassy)
        .operation("Buywizard", &shopManager::Buywizard)
        .operation("Buycclown", &shopManager::Buycclown)
        .operation("Buybclown", &shopManager::Buybclown)
        .operation("Buyroller", &shopManager::Buyroller)
        .operation("Buywizardfollow", &shopManager::Buywizardfollow);
}

void shopManager::Start() {
    loadCoins();
    fillTable();
}

void shopManager::Update() {
    if (Text* label = coinsTXT.get()) label->setText(coinText(coins));
    if (SettingsStore* s = store()) s->SetFloat(kCoinsKey, coins);
}

void shopManager::Reset() {
    if (SettingsStore* s = store()) s->DeleteAll();
}

void shopManager::Buyimp() {
    buy(&allySpawner::imp, &allySpawner::Imp);
}
void shopManager::Buyspiny() {
    buy(&allySpawner::spiny, &allySpawner::Spiny);
}
void shopManager::Buyspeed() {
    buy(&allySpawner::speed, &allySpawner::Speed);
}
void shopManager::Buygassy() {
    buy(&allySpawner::gassy, &allySpawner::Gassy);
}
void shopManager::Buywizard() {
    buy(&allySpawner::wizard, &allySpawner::Wizard);
}
void shopManager::Buycclown() {
    buy(&allySpawner::Cclown, &allySpawner::cclown);
}
void shopManager::Buybclown() {
    buy(&allySpawner::Bclown, &allySpawner::bclown);
}
void shopManager::Buyroller() {
    buy(&allySpawner::roller, &allySpawner::Roller);
}
void shopManager::Buywizardfollow() {
    buy(&allySpawner::Followwizard, &allySpawner::followwizard);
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

// The button that ran the operation is the one the event system selected just before.
std::optional<int> shopManager::pressedItem() const {
    const GameObject* events = world().FindWithTag("Event");
    const EventSystem* system = events ? events->GetComponent<EventSystem>() : nullptr;
    const GameObject* pressed = system ? system->currentSelectedGameObject() : nullptr;
    const ButtonInfo* info = pressed ? pressed->GetComponent<ButtonInfo>() : nullptr;
    if (!info) return std::nullopt;
    return info->ItemID;
}

void shopManager::buy(Prefab allySpawner::*ally, void (allySpawner::*summon)()) {
    const std::optional<int> item = pressedItem();
    if (!item) return;
    const std::optional<int> price = priceOf(*item);
    if (!price) return;
    const float cost = static_cast<float>(*price);
    if (coins < cost) return;
    // Coins are only taken for an ally that will come: a summoner without its point or this kind's
    // template would spawn nothing.
    allySpawner* summoner = AS.get();
    if (!summoner || !summoner->allyspawnPoint || !(summoner->*ally)) return;
    coins -= cost;
    if (Text* label = coinsTXT.get()) label->setText(coinText(coins));
    (summoner->*summon)();
}

}  // namespace pb
