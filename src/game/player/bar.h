#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Animator;
class healthBar;

// The player's health. Enemy hit sources hurt the player only through TakeDamage; pickups and the
// revive add health through regenerate.
class bar : public Behaviour {
public:
    int maxHealth = 100;
    int currentHealth = 0;
    Ref<Animator> anim2;
    Ref<GameObject> levellostpanel;
    Ref<healthBar> healthbra;

    void TakeDamage(int damage);
    void regenerate(int reg);

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<bar>& t);
};

}  // namespace pb
