#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Animator;
class healthBar;

// The player's health. Enemy hit sources hurt the player only through TakeDamage; pickups and the
// revive add health through regenerate. A hit that takes the health to zero fires "isDead" and shows
// the level-lost panel; from then on, while the health is zero or the panel is shown, hits are refused,
// so the revive finds the player at zero and brings it back with the revive's whole amount.
class bar : public Behaviour {
public:
    int maxHealth = 100;
    // Full from the start, so that nothing reads a player who has not had a frame yet as dead. Never
    // below zero; anything above maxHealth is cut back on the next frame.
    int currentHealth = 100;
    Ref<Animator> anim2;
    Ref<GameObject> levellostpanel;
    Ref<healthBar> healthbra;

    void TakeDamage(int damage);
    // At zero health or with the level-lost panel shown: the player takes no more hits.
    bool dead() const;
    // Adds health without a cap; the next frame brings it down to maxHealth.
    void regenerate(int reg);
    // For `seconds` of game time from now the player takes no damage, and blinks to show it.
    void grace(float seconds);
    bool inGrace() const;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<bar>& t);

private:
    double graceUntil_ = 0;  // game time
};

}  // namespace pb
