#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Animator;
class bar;

// The revive: gives the player health back and closes the level-lost panel. The rewarded advert
// calls it when watched to the end.
class replenish : public Behaviour {
public:
    int replenishammount = 100;
    Ref<bar> Bar;
    Ref<Animator> anim;  // taken from this object on the first frame, whatever the scene set
    Ref<GameObject> levellostpanel;

    // Adds to the health as it is, so a player hit well below zero comes back with less.
    void life();

    void Start() override;

    static void describe(TypeBuilder<replenish>& t);
};

}  // namespace pb
