#include "game/economy/shop_manager.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/economy/coin_text.h"
#include "game/economy/saved_coins.h"

namespace pb {

float shopManager::coins = 0;

void shopManager::resetStatics() {
    coins = 0;
}

void shopManager::describe(TypeBuilder<shopManager>& t) {
    t.field("coinsTXT", &shopManager::coinsTXT).operation("Reset", &shopManager::Reset);
}

void shopManager::Start() {
    loadCoins();
}

void shopManager::Update() {
    if (Text* label = coinsTXT.get()) label->setText(coinText(coins));
    if (SettingsStore* s = store()) s->SetFloat(kCoinsKey, coins);
}

void shopManager::Reset() {
    if (SettingsStore* s = store()) s->DeleteAll();
}

SettingsStore* shopManager::store() const {
    return world().service<SettingsStore>();
}

// Replaces the balance rather than adding to it; without a saved balance the one in memory stands.
void shopManager::loadCoins() {
    if (const SettingsStore* s = store())
        if (auto saved = savedCoins(*s)) coins = *saved;
}

}  // namespace pb
