#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Names the item a gun button sells and keeps its price label showing that item's price (or that
// it is owned) in the gun shop on `gunShopManager`. Gun purchases read `ItemID2` from the pressed button.
class ButtonInfo2 final : public Behaviour {
public:
    int ItemID2 = 0;
    Ref<Text> PriceTXT;
    Ref<GameObject> gunShopManager;

    void Update() override;

    static void describe(TypeBuilder<ButtonInfo2>& t);
};

}  // namespace pb
