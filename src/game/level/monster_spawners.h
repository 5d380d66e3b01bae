#pragma once

#include "game/level/limited_spawner.h"
#include "game/shared/hostile_tags.h"

namespace pb {

// One row per spawner: the population it caps and the objects it needs to keep spawning.
inline constexpr SpawnerRules kMonsterSpawnerControlRules{.countedTag = kEnemyTag, .gateTag = kPowerPacksTag};
inline constexpr SpawnerRules kClownSpawnerRules{.countedTag = kClownTag, .gateTag = kPowerPacksTag};
inline constexpr SpawnerRules kHealthCspawnerRules{.countedTag = "HC", .gateTag = kPowerPacksTag};
// Boss imps join in once the player has brought the level down to its last few power packs.
inline constexpr SpawnerRules kBossImpSpawnerRules{
    .countedTag = kBigImpTag, .gateTag = kPowerPacksTag, .gate = SpawnGate::AtMostThree};
// The final level has no power packs: its spawner lives on while an object tagged "tt" does.
inline constexpr SpawnerRules kFinalBossimpSpawnerRules{.countedTag = kEnemyTag, .gateTag = kGateTag};

class MonsterSpawnerControl final
    : public LimitedSpawner<MonsterSpawnerControl, kMonsterSpawnerControlRules> {};
class clownSpawner final : public LimitedSpawner<clownSpawner, kClownSpawnerRules> {};
class healthCspawner final : public LimitedSpawner<healthCspawner, kHealthCspawnerRules> {};
class BossImpSpawner final : public LimitedSpawner<BossImpSpawner, kBossImpSpawnerRules> {};
class FinalBossimpSpawner final : public LimitedSpawner<FinalBossimpSpawner, kFinalBossimpSpawnerRules> {};

}  // namespace pb
