#pragma once

#include "game/allies/ally_foes.h"
#include "game/combat/trigger_gun.h"

namespace pb {

// An ally's gun fires when a foe (ally_foes.h) walks into its area: one pull per foe kind the
// object carries, of which the fire rate leaves one shot; the projectile does the damage.
inline constexpr TriggerGunRules kGassyAllyGunRules{.pullsFor = foeKindsCarried, .sounds = {"explosion"}};
inline constexpr TriggerGunRules kSpeedAllyGunRules{.pullsFor = foeKindsCarried, .sounds = {"laser2"}};

class mygassygunTrigger final : public TriggerGun<mygassygunTrigger, kGassyAllyGunRules> {};
class myspeedGun final : public TriggerGun<myspeedGun, kSpeedAllyGunRules> {};

}  // namespace pb
