#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/two_shot_guns.h"

namespace pb {

template <class T>
class TypeBuilder;
class Image;

// The mana pool that the guns' special shots share, and its HUD fill image. The special buttons call
// the operation for their gun with the shot's cost; the pool refills by 2 % of its size per second.
class manaBar : public Behaviour {
public:
    Ref<weapon> WP;
    Ref<generalWeaponns> pupplegun;
    Ref<gassygun> gg;
    Ref<whiteWeapon> ww;
    Ref<Image> manabar;
    float myMana = 100;

    void ReduceMana(float mana);
    void ReducepupppleMana(float mana);
    void ReducegassyMana(float mana);
    void ReducewhiteMana(float mana);

    float currentMana() const { return CurrentMana; }

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<manaBar>& t);

private:
    // Pays before the gun's own rate check: a special shot pressed again too soon spends its mana
    // and fires nothing.
    template <class Gun>
    void pay(float mana, const Ref<Gun>& gun);

    float CurrentMana = 0;
};

}  // namespace pb
