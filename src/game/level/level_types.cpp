/*
 * Binds component classes to the names content uses for them, and clears the values that outlive a
 * scene. Registration is split in two because the order of the calls decides each type's id: the
 * level list runs first, the arena pair after every other type. The reset is independent of both
 * and touches only class-wide flags, not components in a world.
 */
#include "game/level/level_types.h"

#include "engine/core/registry.h"
#include "game/level/arena_entry.h"
#include "game/level/campaign_summary.h"
#include "game/level/endless_arena.h"
#include "game/level/enemy_spawner.h"
#include "game/level/first_play_guide.h"
#include "game/level/first_story.h"
#include "game/level/instructions.h"
#include "game/level/level_best.h"
#include "game/level/level_goal.h"
#include "game/level/level_kind.h"
#include "game/level/level_manager.h"
#include "game/level/level_master_script.h"
#include "game/level/level_pages.h"
#include "game/level/level_won_screen.h"
#include "game/level/levelloader.h"
#include "game/level/locked_look.h"
#include "game/level/monster_spawners.h"
#include "game/level/quit.h"
#include "game/level/rateus.h"
#include "game/level/restart_button.h"
#include "game/level/story.h"
#include "game/level/wave_sawner.h"
#include "game/level/weapon_menu.h"

namespace pb {

// Moving, inserting or removing a line shifts the ids of the types registered after it, and with
// them the state hashes of levels that hold those types.
void registerLevelTypes(TypeRegistry& registry) {
    registry.add<lockedLook>("lockedLook");
    registry.add<MonsterSpawnerControl>("MonsterSpawnerControl");
    registry.add<clownSpawner>("clownSpawner");
    registry.add<healthCspawner>("healthCspawner");
    registry.add<BossImpSpawner>("BossImpSpawner");
    registry.add<FinalBossimpSpawner>("FinalBossimpSpawner");
    registry.add<EnemySpawner>("EnemySpawner");
    registry.add<waveSawner>("waveSawner");
    registry.add<levelManager>("levelManager");
    registry.add<levelMasterScript>("levelMasterScript");
    registry.add<levelWonScreen>("levelWonScreen");
    registry.add<levelBest>("levelBest");
    registry.add<levelKind>("levelKind");
    registry.add<levelPages>("levelPages");
    registry.add<levelloader>("levelloader");
    registry.add<restartButton>("restartButton");
    registry.add<Quit>("Quit");
    registry.add<WeaponMenu>("WeaponMenu");
    registry.add<story>("story");
    registry.add<instructions>("instructions");
    registry.add<rateus>("rateus");
    registry.add<FirstStory>("FirstStory");
    registry.add<levelGoal>("levelGoal");
    registry.add<firstPlayGuide>("firstPlayGuide");
    registry.add<campaignSummary>("campaignSummary");
}

// Each spawner class has its own spawnAllowed flag, so each needs its own call. Once cleared, a
// flag is decided again at the next spawn attempt, except that BossImpSpawner's stays false while
// more than three power packs remain.
void resetLevelStatics() {
    MonsterSpawnerControl::resetStatics();
    clownSpawner::resetStatics();
    healthCspawner::resetStatics();
    BossImpSpawner::resetStatics();
    FinalBossimpSpawner::resetStatics();
    WeaponMenu::resetStatics();
}

// Run before registerLevelTypes, these two would push the ids of all 25 types there up by two.
void registerArenaTypes(TypeRegistry& registry) {
    registry.add<endlessArena>("endlessArena");
    registry.add<arenaEntry>("arenaEntry");
}

}  // namespace pb
