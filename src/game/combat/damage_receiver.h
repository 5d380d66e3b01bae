#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "game/combat/die_once.h"
#include "game/combat/hit_show.h"
#include "game/combat/receiver_health.h"
#include "game/combat/receiver_rules.h"
#include "game/combat/shown_bar.h"
#include "game/shared/hostile_tags.h"

namespace pb {

// The fields a receiver's row asks for beyond its health and `deathEffect`.
struct TimedEffect {
    int time = 3;  // whole seconds the death effect stays
};
struct UntimedEffect {};
struct Scored {
    float score = 1;
};
struct Unscored {};

// A damage receiver, enemy or ally: its health (PlainHealth or SliderHealth) runs down through
// TakeDamage(int) and at zero or below it dies the death its row gives. Each kind is its own named
// class over this, with its row and health.
template <class Self, const ReceiverRules& kRules, template <int> class Health>
class DamageReceiver
    : public Behaviour,
      public Health<kRules.health>,
      public std::conditional_t<kRules.effectLifetime.has_value(), UntimedEffect, TimedEffect>,
      public std::conditional_t<kRules.showsBarEveryFrame, ShownBar, NoBar>,
      public std::conditional_t<kRules.paysReward, Scored, Unscored> {
public:
    Prefab deathEffect;

    void TakeDamage(int damage) {
        showHit(*this, damage);
        if (this->lowerHealth(damage) <= 0) Die();
    }

    void Start() override { this->fillHealth(); }

    // Most kinds neither show a bar nor watch for the last hostile: a swarm of them skips Update.
    static constexpr bool kUpdateIsIdle = !kRules.showsBarEveryFrame && !kRules.diesWhenNoHostileLeft;
    void Update() override {
        this->showBar();
        if constexpr (kRules.diesWhenNoHostileLeft)
            if (noHostileLeft(world())) Die();
    }

    static void describe(TypeBuilder<Self>& t) {
        Health<kRules.health>::describeHealth(t);
        t.template field<Prefab>("deathEffect", &Self::deathEffect);
        if constexpr (!kRules.effectLifetime.has_value()) t.template field<int>("time", &Self::time);
        if constexpr (kRules.showsBarEveryFrame) t.template field<Ref<GameObject>>("bar", &Self::bar);
        if constexpr (kRules.paysReward) t.template field<float>("score", &Self::score);
        t.operation("TakeDamage", &Self::TakeDamage);
    }

private:
    void Die() {
        if (death_.end()) runDeathOf<kRules>(static_cast<Self&>(*this));
    }

    DieOnce death_;
};

}  // namespace pb
