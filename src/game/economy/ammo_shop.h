#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/economy/shop_purchases.h"

namespace pb {

template <class T>
class TypeBuilder;

// The ammo shop: the seven guns again, each operation naming its gun and charging that gun's price
// field. No labels and no per-button components; ownership shows through the transparent buttons.
class ammoShop : public Behaviour, public GunPurchases<ammoShop> {
public:
    float purpleGunprice = 4500;
    float gassyCannonprice = 1500;
    float fireGunprice = 2500;
    float bubbleGunprice = 3500;
    float chainSawprice = 6500;
    float speedGunprice = 5500;
    float whiteGunprice = 7500;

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
