#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/combat/die_once.h"
#include "game/combat/enemy_healthbar.h"
#include "game/combat/hostile_tags.h"
#include "game/combat/receiver_rules.h"

namespace pb {

// A damage receiver that fills up on its first frame and drives an `enemyHealthbar`. `Self`
// declares the fields (`maxHealth`, `currentHealth`, `healthBar`, `deathEffect`, `score`, and
// `bar` where its row shows one); this holds the behaviour.
template <class Self, const ReceiverRules& kRules>
class SliderReceiver : public Behaviour {
public:
    void TakeDamage(int damage) {
        Self& self = static_cast<Self&>(*this);
        self.currentHealth -= damage;
        // The fatal hit moves the slider too.
        if (enemyHealthbar* bar = self.healthBar.get()) bar->SetHealth(self.currentHealth);
        if (self.currentHealth <= 0) Die();
    }

    void Start() override {
        Self& self = static_cast<Self&>(*this);
        self.currentHealth = self.maxHealth;
        if (enemyHealthbar* bar = self.healthBar.get()) bar->SetMaxHealth(self.maxHealth);
    }

    void Update() override {
        if constexpr (kRules.showsBarEveryFrame)
            if (GameObject* bar = static_cast<Self&>(*this).bar.get()) bar->SetActive(true);
        if constexpr (kRules.diesWhenNoHostileLeft)
            if (noHostileLeft(world())) Die();
    }

private:
    void Die() {
        if (death_.end()) runDeathOf<kRules>(static_cast<Self&>(*this));
    }

    DieOnce death_;
};

}  // namespace pb
