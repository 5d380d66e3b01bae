#pragma once

#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "game/combat/enemy_healthbar.h"
#include "game/combat/receiver_rules.h"
#include "game/combat/slider_receiver.h"

namespace pb {

template <class T>
class TypeBuilder;

// One row per kind: death sounds, effect lifetime, shake, reward, extras.
inline constexpr ReceiverRules kClownDamageRules{
    .deathSounds = {"impact"}, .effectLifetime = 3, .showsBarEveryFrame = true};
inline constexpr ReceiverRules kRobotDamageRules{
    .deathSounds = {"explosion1", "explosion"}, .effectLifetime = 1, .shakeIntensity = 5, .shakeTime = 0.2f};
// Once the last enemy, boss and power pack has gone, the roller ends itself, with the full death.
inline constexpr ReceiverRules kRollerDamageRules{.deathSounds = {"impact"},
                                                  .effectLifetime = 3,
                                                  .shakeIntensity = 3.5f,
                                                  .shakeTime = 0.2f,
                                                  .diesWhenNoHostileLeft = true};
inline constexpr ReceiverRules kGassyDamageRules{.deathSounds = {"impact"}, .effectLifetime = 3};

class clownDamage final : public SliderReceiver<clownDamage, kClownDamageRules> {
public:
    int maxHealth = 100;
    int currentHealth = 0;  // filled from maxHealth on the first frame
    Ref<enemyHealthbar> healthBar;
    Prefab deathEffect;
    Ref<GameObject> bar;
    float score = 1;

    static void describe(TypeBuilder<clownDamage>& t);
};

class robotDamage final : public SliderReceiver<robotDamage, kRobotDamageRules> {
public:
    int maxHealth = 100;
    int currentHealth = 0;
    Ref<enemyHealthbar> healthBar;
    Prefab deathEffect;
    float score = 1;

    static void describe(TypeBuilder<robotDamage>& t);
};

class rollerDamage final : public SliderReceiver<rollerDamage, kRollerDamageRules> {
public:
    int maxHealth = 100;
    int currentHealth = 0;
    Ref<enemyHealthbar> healthBar;
    Prefab deathEffect;
    float score = 1;

    static void describe(TypeBuilder<rollerDamage>& t);
};

class gassyDamage final : public SliderReceiver<gassyDamage, kGassyDamageRules> {
public:
    int maxHealth = 100;
    int currentHealth = 0;
    Ref<enemyHealthbar> healthBar;
    Prefab deathEffect;
    float score = 1;

    static void describe(TypeBuilder<gassyDamage>& t);
};

}  // namespace pb
