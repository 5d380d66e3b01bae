#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The look and the answer of a shop button whose item the coins may not reach. While the balance is
// short of the price of `item` in the shop on `shop` the button is greyed (it still presses: the
// shop itself decides), and a press the shop turned down for too few coins gets the refusal cue.
// Items are the shop's own IDs; the ammo shop, which has none, numbers its guns as the gun shop does.
// A gun already owned is never greyed: it is not for sale.
class PriceTag final : public Behaviour {
public:
    Ref<GameObject> shop;
    int item = 0;

    void Awake() override;
    void Update() override;

    static void describe(TypeBuilder<PriceTag>& t);

private:
    // True when the item is for sale at a price above `coins`.
    bool outOfReach(float coins) const;

    float coinsBefore_ = 0;
};

}  // namespace pb
