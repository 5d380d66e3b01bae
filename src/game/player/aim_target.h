#pragma once

#include <optional>

#include "engine/core/math.h"

namespace pb {

class GameObject;
class World;

// How far the guns' shots carry before they fade (1.5 s of flight for most): the guns turning on
// their own turn only to what a shot can reach.
inline constexpr float kAutoAimReach = 7.5f;

// The nearest hostile (an enemy, a boss, a base or the gate) within `range` of `from`; with a cone,
// only those within `coneDegrees` either side of `ahead` count. The one `held` (aimed at last) is
// kept while it still counts and no other is `keepMargin` nearer, so two at about the same distance
// do not take turns from frame to frame.
struct AimSearch {
    Vec2 from;
    float range = 12;
    std::optional<float> coneDegrees;
    Vec2 ahead{1, 0};
    const GameObject* held = nullptr;
    float keepMargin = 1.5f;
};
struct AimTarget {
    GameObject* object = nullptr;
    Vec2 direction;  // unit length, from `from`
};
std::optional<AimTarget> nearestTarget(const World& world, const AimSearch& search);

// The signed turn in degrees, counter-clockwise, from `ahead` to `towards`.
float turnBetween(Vec2 ahead, Vec2 towards);

}  // namespace pb
