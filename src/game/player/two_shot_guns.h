/*
 * Defines the concrete two-shot guns, which differ only in type and sound row; firing is
 * inherited.
 */
#pragma once

#include "game/player/two_shot_gun.h"

namespace pb {

// The plain shot names one effect, leaving its second slot empty. Three guns share this row.
inline constexpr TwoShotGunSounds kWeaponSounds{{"laser1"}, {"explosion", "laser1"}};
inline constexpr TwoShotGunSounds kGassygunSounds{{"explosion"}, {"explosion"}};

// The default gun.
class weapon final : public TwoShotGun<weapon, kWeaponSounds> {};
class whiteWeapon final : public TwoShotGun<whiteWeapon, kWeaponSounds> {};
// The purple gun.
class generalWeaponns final : public TwoShotGun<generalWeaponns, kWeaponSounds> {};
class gassygun final : public TwoShotGun<gassygun, kGassygunSounds> {};

}  // namespace pb
