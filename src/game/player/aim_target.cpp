/*
 * Finds what the guns turn to in one pass over the tagged objects. It notes both the nearest that
 * passes the range and cone tests and the held one if it passes too, then weighs them.
 */
#include "game/player/aim_target.h"

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "game/shared/hostile_tags.h"

namespace pb {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}

float turnBetween(Vec2 ahead, Vec2 towards) {
    // Only the ratio of cross to dot product matters, so neither vector needs unit length.
    return std::atan2(ahead.x * towards.y - ahead.y * towards.x, dot(ahead, towards)) * kDegreesPerRadian;
}

std::optional<AimTarget> nearestTarget(const World& world, const AimSearch& search) {
    float best = std::numeric_limits<float>::infinity();
    std::optional<AimTarget> found;
    std::optional<AimTarget> held;
    float heldAt = 0;
    auto consider = [&](std::string_view tag) {
        for (GameObject* target : world.tagged(tag)) {
            const Vec2 to = target->position() - search.from;
            const float d = to.length();
            if (d > search.range || d < 1e-3f) continue;
            if (search.coneDegrees && std::abs(turnBetween(search.ahead, to)) > *search.coneDegrees) continue;
            if (target == search.held) {
                held = AimTarget{target, to / d};
                heldAt = d;
            }
            if (d >= best) continue;
            best = d;
            found = AimTarget{target, to / d};
        }
    };
    for (std::string_view tag : kHostileTags) consider(tag);
    consider(kGateTag);
    // With the nearest at 5 and a margin of 1.5, a held target at 6 stays but one at 6.5 loses.
    if (held && heldAt < best + search.keepMargin) return held;
    return found;
}

}  // namespace pb
