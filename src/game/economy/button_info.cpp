/*
 * Rewrites a shop button's price label every frame from the shopManager component on the
 * referenced object, leaving the label as it is when the object, the component or a price for
 * ItemID is absent.
 */
#include "game/economy/button_info.h"

#include "engine/core/registry.h"
#include "game/economy/coin_text.h"
#include "game/economy/shop_manager.h"

namespace pb {

void ButtonInfo::describe(TypeBuilder<ButtonInfo>& t) {
    t.field("ItemID", &ButtonInfo::ItemID)
        .field("PriceTXT", &ButtonInfo::PriceTXT)
        .field("ShopManager", &ButtonInfo::ShopManager);
}

void ButtonInfo::Update() {
    const GameObject* owner = ShopManager.get();
    const shopManager* shop = owner ? owner->GetComponent<shopManager>() : nullptr;
    if (!shop) return;
    const std::optional<int> price = shop->priceOf(ItemID);
    if (!price) return;
    if (Text* label = PriceTXT.get()) label->setText(priceText(*price));
}

}  // namespace pb
