#pragma once

#include "game/combat/damage_receiver.h"
#include "game/combat/receiver_rules.h"

namespace pb {

// One row per kind: death sounds, effect lifetime, shake, reward, extras.
// The common enemy's effect lasts as long as its `time` field says.
inline constexpr ReceiverRules kEnemydamageRules{.deathSounds = {"impact"}, .effectLifetime = std::nullopt};
inline constexpr ReceiverRules kSpeedDamageRules{.deathSounds = {"impact"}, .effectLifetime = 3};
// The alien pays nothing when it dies.
inline constexpr ReceiverRules kAlienexpRules{
    .deathSounds = {"explosion1"}, .effectLifetime = 1, .paysReward = false};
// A boss kill pays like any other kill: a boss that pays nothing reads as a bug to players.
inline constexpr ReceiverRules kBossImpDamageRules{.deathSounds = {"impact"}, .effectLifetime = 3};
// A power pack, the enemies' base; its death lowers the HUD's power-pack count.
inline constexpr ReceiverRules kSpawnPointDamageRules{.deathSounds = {"impact", "longExp"},
                                                      .effectLifetime = 5,
                                                      .shakeIntensity = 4,
                                                      .lowersPowerPackCount = true,
                                                      .health = 600};

// The receivers that keep one `health` number.
class enemydamage final : public DamageReceiver<enemydamage, kEnemydamageRules, PlainHealth> {};
class speedDamage final : public DamageReceiver<speedDamage, kSpeedDamageRules, PlainHealth> {};
class alienexp final : public DamageReceiver<alienexp, kAlienexpRules, PlainHealth> {};
class bossImpDamage final : public DamageReceiver<bossImpDamage, kBossImpDamageRules, PlainHealth> {};
class SpawnPointDamage final : public DamageReceiver<SpawnPointDamage, kSpawnPointDamageRules, PlainHealth> {
};

}  // namespace pb
