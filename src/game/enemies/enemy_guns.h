/*
 * Builds the enemy guns from a shared TriggerGun template and one constant rule set per kind. The
 * rules name what pulls the trigger, which sounds play and whether the camera shakes, so a gun is
 * changed in its rules and not in its class.
 */
#pragma once

#include "game/combat/trigger_gun.h"

namespace pb {

// The player walking in pulls an enemy gun's trigger: what carries the player's health.
int playerPulls(const GameObject& entering);

inline constexpr TriggerGunRules kAlienGunRules{.pullsFor = playerPulls, .sounds = {"laser1"}};
// Designated initialisers must follow the order in which TriggerGunRules declares its members, and
// a member left out keeps its default.
inline constexpr TriggerGunRules kRobotgunTriggerRules{.pullsFor = playerPulls,
                                                       .sounds = {"laser1", "explosion"},
                                                       .shakes = true,
                                                       .shakeIntensity = 3,
                                                       .shakeTime = 0.1f};
inline constexpr TriggerGunRules kGassygunTriggerRules{.pullsFor = playerPulls, .sounds = {"explosion"}};
inline constexpr TriggerGunRules kSpeedAttackRules{.pullsFor = playerPulls, .sounds = {"laser2"}};
// Fired by its animation's event, silently.
inline constexpr TriggerGunRules kGassyWeaponRules{};

// Each class passes itself as the first template argument, so no two kinds share a base class.
class alienGun final : public TriggerGun<alienGun, kAlienGunRules> {};
class robotgunTrigger final : public TriggerGun<robotgunTrigger, kRobotgunTriggerRules> {};
class gassygunTrigger final : public TriggerGun<gassygunTrigger, kGassygunTriggerRules> {};
class speedAttack final : public TriggerGun<speedAttack, kSpeedAttackRules> {};
class gassyWeapon final : public TriggerGun<gassyWeapon, kGassyWeaponRules> {};

}  // namespace pb
