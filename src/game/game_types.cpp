/*
 * Fills the type registry with the engine's and the game's types, and separately resets the game's
 * static state. registerGameTypes loads the gun table first, then adds the types in a fixed order,
 * with engine types at the front and newer ones at the end. resetGameStatics passes the reset on
 * to each class or group that it names.
 */
#include "game/game_types.h"

#include "engine/core/registry.h"
#include "engine/host/engine_types.h"
#include "game/allies/allies_types.h"
#include "game/combat/contact_weapons.h"
#include "game/combat/enemy_healthbar.h"
#include "game/combat/enemy_receivers.h"
#include "game/combat/mygassy_bullet.h"
#include "game/combat/projectiles.h"
#include "game/economy/economy_types.h"
#include "game/economy/gun_stats.h"
#include "game/economy/shop_manager.h"
#include "game/enemies/enemies_types.h"
#include "game/level/level_types.h"
#include "game/level/wave_announcer.h"
#include "game/player/player_types.h"
#include "game/services/camera_shake.h"
#include "game/services/sound_manager_script.h"
#include "game/shared/gun_table.h"
#include "game/showcase/showcase_props.h"
#include "game/ui/audio_controls_types.h"
#include "game/ui/boss_bar.h"
#include "game/ui/control_options.h"
#include "game/ui/fight_banner.h"
#include "game/ui/pack_health_bar.h"
#include "game/ui/powerpck_counter.h"
#include "game/ui/ppck_ct.h"

namespace pb {

ContentErrors registerGameTypes(const std::filesystem::path& content) {
    // A static local, so the table loads on the first call only; a later call with another folder
    // gets the first call's errors back. It comes before registration because describeGunPurchases
    // binds one operation for each gun the table holds.
    static const ContentErrors tableErrors = loadGunTable(content);
    registerEngineTypes();
    auto& r = TypeRegistry::instance();
    r.add<SoundManagerScript>("SoundManagerScript");
    r.add<cameraShake>("cameraShake");
    r.add<Orbiter>("Orbiter");
    r.add<JoystickWalker>("JoystickWalker");
    r.add<ShowcaseDirector>("ShowcaseDirector");
    r.add<SceneLink>("SceneLink");

    r.add<enemyHealthbar>("enemyHealthbar");
    registerEnemyReceivers(r);
    r.add<bullet>("bullet");
    r.add<generalBullet>("generalBullet");
    r.add<speedBullet>("speedBullet");
    r.add<firegun>("firegun");
    r.add<clowngun1>("clowngun1");
    r.add<chainSaw>("chainSaw");
    r.add<mygassyBullet>("mygassyBullet");
    r.add<PackHealthBar>("PackHealthBar");
    r.add<powerpckCounter>("powerpckCounter");
    r.add<ppckCt>("ppckCt");
    r.add<ppckCtRich>("ppckCtRich");
    r.add<ControlOptions>("ControlOptions");

    // Each of these calls adds its own group, so a type added inside one shifts the numbers of the
    // groups after it.
    registerPlayerTypes(r);
    registerEnemyTypes(r);
    registerAllyTypes(r);
    registerLevelTypes(r);
    registerEconomyTypes(r);
    registerAudioControlTypes(r);
    // Newer types come last: those before keep the numbers that recorded runs' state hashes hold (see
    // registerLaterEngineTypes).
    registerLaterEngineTypes();
    r.add<fightBanner>("fightBanner");
    r.add<waveAnnouncer>("waveAnnouncer");
    r.add<bossBar>("bossBar");
    r.add<GunStats>("GunStats");
    registerArenaTypes(r);
    // Errors in the table do not stop registration; the caller gets them once the types are in.
    return tableErrors;
}

void resetGameStatics() {
    SoundManagerScript::resetStatics();
    cameraShake::resetStatics();
    // With no saved balance to load, a new run in the same process would otherwise start with the
    // last run's coins.
    shopManager::resetStatics();
    powerpckCounter::resetStatics();
    resetPlayerStatics();
    resetEnemyStatics();
    resetAllyStatics();
    resetLevelStatics();
    resetEconomyStatics();
    resetAudioControlStatics();
}

}  // namespace pb
