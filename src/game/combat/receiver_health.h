#pragma once

#include "engine/core/ref.h"
#include "game/combat/enemy_healthbar.h"

namespace pb {

template <class T>
class TypeBuilder;

// The two ways a damage receiver keeps its health, under the field names its content uses. Each
// lowers the health in `lowerHealth`, returning what is left.

// One `health` number, full from the start.
template <int kFull>
struct PlainHealth {
    int health = kFull;

    void fillHealth() {}
    int lowerHealth(int damage) { return health -= damage; }

    template <class Self>
    static void describeHealth(TypeBuilder<Self>& t) {
        t.template field<int>("health", &Self::health);
    }
};

// Filled from `maxHealth` on the first frame, with an enemyHealthbar following it.
template <int kFull>
struct SliderHealth {
    int maxHealth = kFull;
    int currentHealth = 0;  // filled from maxHealth on the first frame
    Ref<enemyHealthbar> healthBar;

    void fillHealth() {
        currentHealth = maxHealth;
        if (enemyHealthbar* bar = healthBar.get()) bar->SetMaxHealth(maxHealth);
    }

    int lowerHealth(int damage) {
        currentHealth -= damage;
        // The fatal hit moves the slider too.
        if (enemyHealthbar* bar = healthBar.get()) bar->SetHealth(currentHealth);
        return currentHealth;
    }

    template <class Self>
    static void describeHealth(TypeBuilder<Self>& t) {
        t.template field<int>("maxHealth", &Self::maxHealth)
            .template field<int>("currentHealth", &Self::currentHealth)
            .template field<Ref<enemyHealthbar>>("healthBar", &Self::healthBar);
    }
};

}  // namespace pb
