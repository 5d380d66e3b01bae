#pragma once

#include "game/combat/damage_receiver.h"
#include "game/combat/receiver_rules.h"

namespace pb {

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

// The receivers that fill up on their first frame and drive an `enemyHealthbar`.
class clownDamage final : public DamageReceiver<clownDamage, kClownDamageRules, SliderHealth> {};
class robotDamage final : public DamageReceiver<robotDamage, kRobotDamageRules, SliderHealth> {};
class rollerDamage final : public DamageReceiver<rollerDamage, kRollerDamageRules, SliderHealth> {};
class gassyDamage final : public DamageReceiver<gassyDamage, kGassyDamageRules, SliderHealth> {};

}  // namespace pb
