/*
 * Makes the player's component classes known to the type registry, each under a text name, in one
 * call. The two-shot guns appear as their four concrete classes, because the template they derive
 * from is not itself a registered type.
 */
#include "game/player/player_types.h"
#include "game/player/aim_assist.h"

#include "engine/core/registry.h"
#include "game/player/bar.h"
#include "game/player/default_controller.h"
#include "game/player/effect_switches.h"
#include "game/player/hit_feedback.h"
#include "game/player/hud_health_bar.h"
#include "game/player/mana_bar.h"
#include "game/player/my_hammer.h"
#include "game/player/power_up.h"
#include "game/player/replenish.h"
#include "game/player/speed_weapon.h"
#include "game/player/two_shot_guns.h"
#include "game/player/weapon_cycle.h"
#include "game/player/weapon_lock.h"
#include "game/player/weapon_mark.h"
#include "game/player/weapon_switching.h"

namespace pb {

// A new player component needs its header included above and a line here. The order of the lines
// carries no dependency that shows in this function.
void registerPlayerTypes(TypeRegistry& registry) {
    // Each string repeats its class's exact spelling, odd ones such as "generalWeaponns" included,
    // so renaming a class does not by itself change its registered name.
    registry.add<weaponMark>("weaponMark");
    registry.add<weaponCycle>("weaponCycle");
    registry.add<playerHitFeedback>("playerHitFeedback");
    registry.add<defaultController>("defaultController");
    registry.add<aimAssist>("aimAssist");
    registry.add<weapon>("weapon");
    registry.add<whiteWeapon>("whiteWeapon");
    registry.add<generalWeaponns>("generalWeaponns");
    registry.add<gassygun>("gassygun");
    registry.add<speedWeapon>("speedWeapon");
    registry.add<manaBar>("manaBar");
    registry.add<weaponSwitching>("weaponSwitching");
    registry.add<weaponLock>("weaponLock");
    registry.add<redgunControl>("redgunControl");
    registry.add<clowngun>("clowngun");
    registry.add<myHammer>("myHammer");
    registry.add<bar>("bar");
    registry.add<healthBar>("healthBar");
    registry.add<powerUp>("powerUp");
    registry.add<replenish>("replenish");
}

// The player's components keep everything per object; nothing outlives a level.
void resetPlayerStatics() {}

}  // namespace pb
