#pragma once

#include <optional>

#include "engine/core/math.h"

namespace pb {

class Joystick;
class World;

// Where the twin-stick player points, as a unit direction in the world: the aim stick (a finger on
// it, or the pad's right stick, which moves it), else the mouse, from the character's place on the
// screen to the pointer. Nothing while none of them points anywhere.
std::optional<Vec2> twinStickAim(const World& world, Vec2 character, const Joystick* aimStick);

}  // namespace pb
