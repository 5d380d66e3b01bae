#pragma once

#include <optional>

#include "engine/core/math.h"

namespace pb {

class World;

// Where the nearest hostile (an enemy, a boss, a base or the gate) within `range` of `from` lies, as
// a unit direction; with a cone, only those within `coneDegrees` either side of `ahead` count.
// Nothing when none does.
struct AimSearch {
    Vec2 from;
    float range = 12;
    std::optional<float> coneDegrees;
    Vec2 ahead{1, 0};
};
std::optional<Vec2> nearestTargetDirection(const World& world, const AimSearch& search);

// The signed turn in degrees, counter-clockwise, from `ahead` to `towards`.
float turnBetween(Vec2 ahead, Vec2 towards);

}  // namespace pb
