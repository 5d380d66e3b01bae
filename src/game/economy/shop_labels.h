#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/economy/gun_ownership.h"

namespace pb {

inline constexpr const char* kOwnedText = "Owned";

// A gun button's label: its price while `gun` (the gun the item sells, if any) is not owned.
std::string itemLabel(int price, std::optional<ShopGun> gun, GunLockFields& locks);

// Sets `label` to what the `Shop` on `shopObject` shows for `itemId`; left alone without the shop or
// for an item outside its table.
template <class Shop>
void showItemLabel(const Ref<GameObject>& shopObject, int itemId, const Ref<Text>& label) {
    GameObject* owner = shopObject.get();
    Shop* shop = owner ? owner->GetComponent<Shop>() : nullptr;
    if (!shop) return;
    if (auto text = shop->priceLabel(itemId))
        if (Text* shown = label.get()) shown->setText(*text);
}

}  // namespace pb
