/*
 * Refreshes the label every frame by asking the megaShopManager on the ShopManager object for the
 * item's text, so a purchase shows without any notification.
 */
#include "game/economy/mega_button_info.h"

#include "engine/core/registry.h"
#include "game/economy/mega_shop_manager.h"
#include "game/economy/shop_labels.h"

namespace pb {

void megaButtonInfo::describe(TypeBuilder<megaButtonInfo>& t) {
    t.field("ItemID", &megaButtonInfo::ItemID)
        .field("PriceTXT", &megaButtonInfo::PriceTXT)
        .field("ShopManager", &megaButtonInfo::ShopManager);
}

void megaButtonInfo::Update() {
    showItemLabel<megaShopManager>(ShopManager, ItemID, PriceTXT);
}

}  // namespace pb
