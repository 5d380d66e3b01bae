#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/combat/die_once.h"
#include "game/combat/enemy_healthbar.h"
#include "game/combat/receiver_rules.h"

namespace pb {

// A damage receiver, enemy or ally: its health runs down through TakeDamage(int) and at zero or
// below it dies the death its rules give. Each kind is its own named class (ReceiverType) that
// registers only the fields its rules use.
class DamageReceiver : public Behaviour {
public:
    int health = 0;  // kinds without a slider
    int maxHealth = 0;
    int currentHealth = 0;  // slider kinds: filled from maxHealth on the first frame
    Ref<enemyHealthbar> healthBar;
    Prefab deathEffect;
    int time = 3;  // whole seconds the death effect stays, for kinds whose rules leave it open
    Ref<GameObject> bar;
    float score = 1;

    void TakeDamage(int damage);
    void Start() override;
    void Update() override;

    // What is left of the health the kind keeps.
    int healthLeft() const { return rules_->slider ? currentHealth : health; }

protected:
    explicit DamageReceiver(const ReceiverRules& rules)
        : health(rules.health), maxHealth(rules.health), rules_(&rules) {}

    template <class Self>
    static void describeFields(TypeBuilder<Self>& t, const ReceiverRules& rules) {
        if (rules.slider)
            t.template field<int>("maxHealth", &Self::maxHealth)
                .template field<int>("currentHealth", &Self::currentHealth)
                .template field<Ref<enemyHealthbar>>("healthBar", &Self::healthBar);
        else
            t.template field<int>("health", &Self::health);
        t.template field<Prefab>("deathEffect", &Self::deathEffect);
        if (!rules.effectLifetime) t.template field<int>("time", &Self::time);
        if (rules.showsBarEveryFrame) t.template field<Ref<GameObject>>("bar", &Self::bar);
        if (rules.paysReward) t.template field<float>("score", &Self::score);
        t.operation("TakeDamage", &Self::TakeDamage);
    }

private:
    int lowerHealth(int damage);
    void Die();

    const ReceiverRules* rules_;
    DieOnce death_;
};

// Where a receiver class finds its rules: a whole object of its own, or the row of an enemy kind. (A
// row is handed over through a function: a template argument may not name a part of an object.)
template <const ReceiverRules& kRules>
struct RulesFrom {
    static constexpr const ReceiverRules& rules() { return kRules; }
};

// Gives a receiver class its rules, its fields and its promise of an idle Update.
template <class Self, class Source>
class ReceiverType : public DamageReceiver {
public:
    ReceiverType() : DamageReceiver(Source::rules()) {}

    static constexpr bool kUpdateIsIdle = Source::rules().updateIsIdle();
    static void describe(TypeBuilder<Self>& t) { describeFields(t, Source::rules()); }
};

}  // namespace pb
