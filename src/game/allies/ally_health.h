#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/combat/die_once.h"
#include "game/combat/enemy_healthbar.h"
#include "game/combat/hostile_tags.h"
#include "game/combat/receiver_rules.h"

namespace pb {

template <class T>
class TypeBuilder;

// An ally dies with a sound, its effect for 3 seconds and a shake, and pays nothing.
inline constexpr ReceiverRules kAllyDeathRules{
    .deathSounds = {"impact"}, .effectLifetime = 3, .paysReward = false};

// An ally's health. The ally dies when its health runs out, or on the first frame that finds no enemy,
// boss or power pack left, so no ally outlives a cleared level. `Self` declares its health fields and
// lowers them in `lowerHealth`, returning what is left; this holds the rest.
template <class Self>
class AllyReceiver : public Behaviour {
public:
    void TakeDamage(int damage) {
        if (static_cast<Self&>(*this).lowerHealth(damage) <= 0) Die();
    }

    void Update() override {
        if (noHostileLeft(world())) Die();
    }

private:
    void Die() {
        if (!death_.end()) return;
        runDeath(*this, kAllyDeathRules, static_cast<Self&>(*this).deathEffect,
                 *kAllyDeathRules.effectLifetime, 0);
    }

    DieOnce death_;
};

// The receiver enemies' hit sources look for.
class aidDamage2 final : public AllyReceiver<aidDamage2> {
public:
    int health = 100;
    Prefab deathEffect;

    static void describe(TypeBuilder<aidDamage2>& t);

private:
    friend AllyReceiver<aidDamage2>;
    int lowerHealth(int damage) { return health -= damage; }
};

// The same with a health slider. No enemy hit source looks for it, so an ally carrying only this
// leaves only when the level is cleared.
class aidDamage final : public AllyReceiver<aidDamage> {
public:
    int maxHealth = 100;
    int currentHealth = 0;  // filled from maxHealth on the first frame
    Ref<enemyHealthbar> healthBar;
    Prefab deathEffect;

    void Start() override;

    static void describe(TypeBuilder<aidDamage>& t);

private:
    friend AllyReceiver<aidDamage>;
    int lowerHealth(int damage);
};

}  // namespace pb
