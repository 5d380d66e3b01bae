#include "game/player/aim_target.h"

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "game/combat/hostile_tags.h"

namespace pb {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}

float turnBetween(Vec2 ahead, Vec2 towards) {
    return std::atan2(ahead.x * towards.y - ahead.y * towards.x, dot(ahead, towards)) * kDegreesPerRadian;
}

std::optional<Vec2> nearestTargetDirection(const World& world, const AimSearch& search) {
    float best = std::numeric_limits<float>::infinity();
    std::optional<Vec2> direction;
    auto consider = [&](std::string_view tag) {
        for (GameObject* target : world.tagged(tag)) {
            const Vec2 to = target->position() - search.from;
            const float d = to.length();
            if (d > search.range || d < 1e-3f || d >= best) continue;
            if (search.coneDegrees && std::abs(turnBetween(search.ahead, to)) > *search.coneDegrees) continue;
            best = d;
            direction = to / d;
        }
    };
    for (std::string_view tag : kHostileTags) consider(tag);
    consider(kGateTag);
    return direction;
}

}  // namespace pb
