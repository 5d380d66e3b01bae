#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Keeps an in-level shop button's price label showing its item's price (or that the gun is owned)
// in the shop on `ShopManager`. Only the label: purchases read the ButtonInfo or ButtonInfo2 beside it.
class megaButtonInfo final : public Behaviour {
public:
    int ItemID = 0;
    Ref<Text> PriceTXT;
    Ref<GameObject> ShopManager;

    void Update() override;

    static void describe(TypeBuilder<megaButtonInfo>& t);
};

}  // namespace pb
