#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/economy/shop_purchases.h"

namespace pb {

template <class T>
class TypeBuilder;

// The ammo shop: the guns that coins buy again, each operation naming its gun and charging that gun's
// price field (one per gun, named by the gun table, the table's price by default). No labels and no
// per-button components; ownership shows through the transparent buttons.
class ammoShop : public Behaviour, public GunPurchases<ammoShop> {
public:
    ammoShop();

    std::vector<float> prices;

    void Start() override;
    void Update() override;
    void Reset();
    // The price field of `gun`.
    float priceOf(ShopGun gun) const;

    static void describe(TypeBuilder<ammoShop>& t);

private:
    friend class GunPurchases<ammoShop>;
    // Charges the gun's own price field.
    void buyGun(ShopGun gun);
};

}  // namespace pb
