/*
 * Watches the coin balance and shows a one-time hint bubble once the cheapest ally is affordable.
 * Start hides the bubble and reads the saved flag into done_; Update first takes down a bubble
 * that is due, then tests whether to show one. Without a settings store the hint counts as done
 * and stays hidden.
 */
#include "game/economy/allies_hint.h"

#include <optional>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/economy/shop_manager.h"

namespace pb {

void alliesHint::describe(TypeBuilder<alliesHint>& t) {
    t.field("shop", &alliesHint::shop)
        .field("bubble", &alliesHint::bubble)
        .field("panel", &alliesHint::panel)
        .field("seconds", &alliesHint::seconds);
}

namespace {
// The lowest price in the shop's table, none before the table is filled.
std::optional<int> cheapestAlly(const shopManager& shop) {
    std::optional<int> cheapest;
    // Item 0 is skipped and prices of 0 or less are passed over, so prices of 300, 0 and 200 give
    // 200.
    for (int item = 1; item < shopManager::kTableSize; ++item)
        if (const std::optional<int> price = shop.priceOf(item); price && *price > 0)
            cheapest = cheapest ? std::min(*cheapest, *price) : *price;
    return cheapest;
}
}  // namespace

void alliesHint::Start() {
    if (GameObject* shown = bubble.get()) shown->SetActive(false);
    const SettingsStore* store = world().service<SettingsStore>();
    done_ = !store || store->HasKey(kShownKey);
}

void alliesHint::Update() {
    const GameObject* shopOpen = panel.get();
    if (hideAt_ >= 0 && (world().time().time >= hideAt_ || (shopOpen && shopOpen->activeInHierarchy()))) {
        hideAt_ = -1;
        if (GameObject* shown = bubble.get()) shown->SetActive(false);
    }
    const shopManager* allies = shop.get();
    if (done_ || !allies) return;
    const std::optional<int> price = cheapestAlly(*allies);
    if (!price || shopManager::coins < float(*price)) return;
    done_ = true;
    if (SettingsStore* store = world().service<SettingsStore>()) store->SetInt(kShownKey, 1);
    if (GameObject* shown = bubble.get()) shown->SetActive(true);
    // Shown at 12 with seconds at 5, the bubble goes in the first Update at or after 17, or sooner
    // if the panel opens.
    hideAt_ = world().time().time + seconds;
}

}  // namespace pb
