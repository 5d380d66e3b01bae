#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Animator;
class healthBar;

// The player's health. Enemy hit sources hurt the player only through TakeDamage; pickups and the
// revive add health through regenerate. Being dead is no state of its own: it is health at or below
// zero, the "isDead" animation and the shown level-lost panel, and every further hit repeats them.
class bar : public Behaviour {
public:
    int maxHealth = 100;
    // Full from the start, so that nothing reads a player who has not had a frame yet as dead. May fall
    // below zero; anything above maxHealth is cut back on the next frame.
    int currentHealth = 100;
    Ref<Animator> anim2;
    Ref<GameObject> levellostpanel;
    Ref<healthBar> healthbra;

    void TakeDamage(int damage);
    // Adds health without a cap; the next frame brings it down to maxHealth.
    void regenerate(int reg);

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<bar>& t);
};

}  // namespace pb
