#include "game/economy/coin_balance.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/economy/coin_text.h"
#include "game/economy/saved_coins.h"
#include "game/economy/shop_manager.h"

namespace pb {

void coinBalance::describe(TypeBuilder<coinBalance>& t) {
    t.field("coinsTXT", &coinBalance::coinsTXT);
}

// Every shop saves the balance as it changes, so the saved one is never behind the one in memory.
void coinBalance::Start() {
    if (const SettingsStore* store = world().service<SettingsStore>())
        if (auto saved = savedCoins(*store)) shopManager::coins = *saved;
    Update();
}

void coinBalance::Update() {
    coinLabel_.show(coinsTXT.get(), shopManager::coins);
}

}  // namespace pb
