#pragma once

#include <functional>

#include "engine/core/prefab.h"
#include "game/allies/ally_spawner.h"
#include "game/economy/gun_ownership.h"

namespace pb {

// The nine ally purchases of every shop that sells allies, one bound operation per kind. Each hands
// its kind (the summoner's template and summoning call) to the shop's own `buyAllyKind`, which
// prices and pays for it.
template <class Shop>
class AllyPurchases {
public:
    void Buyimp() { buy(&allySpawner::imp, &allySpawner::Imp); }
    void Buyspiny() { buy(&allySpawner::spiny, &allySpawner::Spiny); }
    void Buyspeed() { buy(&allySpawner::speed, &allySpawner::Speed); }
    void Buygassy() { buy(&allySpawner::gassy, &allySpawner::Gassy); }
    void Buywizard() { buy(&allySpawner::wizard, &allySpawner::Wizard); }
    void Buycclown() { buy(&allySpawner::Cclown, &allySpawner::cclown); }
    void Buybclown() { buy(&allySpawner::Bclown, &allySpawner::bclown); }
    void Buyroller() { buy(&allySpawner::roller, &allySpawner::Roller); }
    void Buywizardfollow() { buy(&allySpawner::Followwizard, &allySpawner::followwizard); }

    template <class Builder>
    static void describeAllyPurchases(Builder& t) {
        t.operation(
             "Buyimp", +[](Shop& shop) { shop.Buyimp(); })
            .operation(
                "Buyspiny", +[](Shop& shop) { shop.Buyspiny(); })
            .operation(
                "Buyspeed", +[](Shop& shop) { shop.Buyspeed(); })
            .operation(
                "Buygassy", +[](Shop& shop) { shop.Buygassy(); })
            .operation(
                "Buywizard", +[](Shop& shop) { shop.Buywizard(); })
            .operation(
                "Buycclown", +[](Shop& shop) { shop.Buycclown(); })
            .operation(
                "Buybclown", +[](Shop& shop) { shop.Buybclown(); })
            .operation(
                "Buyroller", +[](Shop& shop) { shop.Buyroller(); })
            .operation(
                "Buywizardfollow", +[](Shop& shop) { shop.Buywizardfollow(); });
    }

private:
    void buy(Prefab allySpawner::*ally, void (allySpawner::*summon)()) {
        static_cast<Shop&>(*this).buyAllyKind(ally, summon);
    }
};

// The gun purchases of every shop that sells guns, one bound operation per gun of the gun table under
// the name the table gives, each handing its gun to the shop's own `buyGun`; with them come the
// shop's ownership and lock fields.
template <class Shop>
class GunPurchases : public GunLockFields {
public:
    // The ownership and lock fields, then the operations.
    template <class Builder>
    static void describeGunPurchases(Builder& t) {
        describeGunLocks<Shop>(t);
        const GunTable& guns = gunTable();
        for (ShopGun gun = 0; gun < guns.soldCount(); ++gun)
            t.operation(guns.sold(gun).buy,
                        std::function<void(Shop&)>([gun](Shop& shop) { shop.buyGun(gun); }));
    }
};

}  // namespace pb
