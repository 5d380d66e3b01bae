#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Names the item an ally shop button sells and keeps the button's price label showing that item's
// price in the shop on `ShopManager`. The buy operations read `ItemID` from the pressed button.
class ButtonInfo final : public Behaviour {
public:
    int ItemID = 0;
    Ref<Text> PriceTXT;
    Ref<GameObject> ShopManager;

    void Update() override;

    static void describe(TypeBuilder<ButtonInfo>& t);
};

}  // namespace pb
