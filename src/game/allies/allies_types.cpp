/*
 * Enters the ally behaviours in a type registry, each under a string spelled exactly like its
 * class.
 */
#include "game/allies/allies_types.h"

#include "engine/core/registry.h"
#include "game/allies/ally_attack_switches.h"
#include "game/allies/ally_guns.h"
#include "game/allies/ally_seekers.h"
#include "game/allies/ally_spawner.h"
#include "game/allies/ally_strikes.h"
#include "game/combat/ally_health.h"

namespace pb {

// The names are separate literals, so renaming a class leaves its registered name unchanged until
// the string is edited too.
void registerAllyTypes(TypeRegistry& registry) {
    registry.add<aidDamage2>("aidDamage2");
    registry.add<aidDamage>("aidDamage");
    registry.add<allySpawner>("allySpawner");
    registry.add<aid>("aid");
    registry.add<impAid>("impAid");
    registry.add<gassyAid>("gassyAid");
    registry.add<rollerAid>("rollerAid");
    registry.add<yspinyAid>("yspinyAid");
    registry.add<wizardMotion>("wizardMotion");
    registry.add<myimpAttack>("myimpAttack");
    registry.add<mySpinyAttackCheck>("mySpinyAttackCheck");
    registry.add<mygassygunTrigger>("mygassygunTrigger");
    registry.add<myspeedGun>("myspeedGun");
    registry.add<myClub>("myClub");
    registry.add<myhammer>("myhammer");
    registry.add<wizardAttack>("wizardAttack");
}

// Does nothing: the allies' rule tables are constexpr, and the search the seekers share is reached
// through a pointer each one holds.
void resetAllyStatics() {}

}  // namespace pb
