/*
 * Hands the gun button's shop reference, item ID and label to showItemLabel every frame, so the
 * label needs no notice of a purchase.
 */
#include "game/economy/button_info2.h"

#include "engine/core/registry.h"
#include "game/economy/gunshop_manager.h"
#include "game/economy/shop_labels.h"

namespace pb {

void ButtonInfo2::describe(TypeBuilder<ButtonInfo2>& t) {
    t.field("ItemID2", &ButtonInfo2::ItemID2)
        .field("PriceTXT", &ButtonInfo2::PriceTXT)
        .field("gunShopManager", &ButtonInfo2::gunShopManager);
}

void ButtonInfo2::Update() {
    showItemLabel<gunshopManager>(gunShopManager, ItemID2, PriceTXT);
}

}  // namespace pb
