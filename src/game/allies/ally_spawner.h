#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The level's summoning point for bought allies. Each operation spawns one more copy of its kind's
// template, turned like the point, and launches it along the point's up direction; nothing is counted
// or limited, and coins are the shops' business.
class allySpawner final : public Behaviour {
public:
    Ref<GameObject> allyspawnPoint;
    Prefab Bclown;
    Prefab Cclown;
    Prefab gassy;
    Prefab imp;
    Prefab roller;
    Prefab speed;
    Prefab spiny;
    Prefab wizard;
    Prefab Followwizard;
    Prefab dual;
    float allyForce = 1.0f;

    void bclown() { summon(Bclown); }
    void cclown() { summon(Cclown); }
    void Gassy() { summon(gassy); }
    void Imp() { summon(imp); }
    void Roller() { summon(roller); }
    void Speed() { summon(speed); }
    void Spiny() { summon(spiny); }
    void Wizard() { summon(wizard); }
    void followwizard() { summon(Followwizard); }
    void Dual() { summon(dual); }

    static void describe(TypeBuilder<allySpawner>& t);

private:
    void summon(Prefab ally);
};

}  // namespace pb
