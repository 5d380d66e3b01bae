#pragma once

#include "engine/core/prefab.h"
#include "game/combat/receiver_rules.h"
#include "game/combat/simple_receiver.h"

namespace pb {

template <class T>
class TypeBuilder;

// One row per kind: death sounds, effect lifetime, shake, reward, extras.
// The common enemy's effect lasts as long as its `time` field says.
inline constexpr ReceiverRules kEnemydamageRules{.deathSounds = {"impact"}, .effectLifetime = std::nullopt};
inline constexpr ReceiverRules kSpeedDamageRules{.deathSounds = {"impact"}, .effectLifetime = 3};
inline constexpr ReceiverRules kAlienexpRules{
    .deathSounds = {"explosion1"}, .effectLifetime = 1, .paysReward = false};
// A boss kill pays like any other kill: a boss that pays nothing reads as a bug to players.
inline constexpr ReceiverRules kBossImpDamageRules{.deathSounds = {"impact"}, .effectLifetime = 3};
inline constexpr ReceiverRules kSpawnPointDamageRules{.deathSounds = {"impact", "longExp"},
                                                      .effectLifetime = 5,
                                                      .shakeIntensity = 4,
                                                      .lowersPowerPackCount = true};

class enemydamage final : public SimpleReceiver<enemydamage, kEnemydamageRules> {
public:
    int health = 100;
    Prefab deathEffect;
    int time = 3;  // whole seconds the death effect stays
    float score = 1;

    static void describe(TypeBuilder<enemydamage>& t);
};

class speedDamage final : public SimpleReceiver<speedDamage, kSpeedDamageRules> {
public:
    int health = 100;
    Prefab deathEffect;
    float score = 1;

    static void describe(TypeBuilder<speedDamage>& t);
};

// The alien pays nothing when it dies.
class alienexp final : public SimpleReceiver<alienexp, kAlienexpRules> {
public:
    int health = 100;
    Prefab deathEffect;

    static void describe(TypeBuilder<alienexp>& t);
};

class bossImpDamage final : public SimpleReceiver<bossImpDamage, kBossImpDamageRules> {
public:
    int health = 100;
    Prefab deathEffect;
    float score = 1;

    static void describe(TypeBuilder<bossImpDamage>& t);
};

// A power pack, the enemies' base; its death lowers the HUD's power-pack count.
class SpawnPointDamage final : public SimpleReceiver<SpawnPointDamage, kSpawnPointDamageRules> {
public:
    int health = 600;
    Prefab deathEffect;
    float score = 1;

    static void describe(TypeBuilder<SpawnPointDamage>& t);
};

}  // namespace pb
