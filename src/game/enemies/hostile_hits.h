#pragma once

#include <array>
#include <string_view>

#include "engine/core/prefab.h"

namespace pb {

class Behaviour;
class GameObject;

// What a hostile hit source does after it has damaged one kind of target.
struct HostileFeedback {
    std::array<std::string_view, 2> sounds{};  // in this order; an empty slot is no sound
    bool removesSource = false;                // a hit-effect copy, then the projectile's own removal
    bool soundsAfterRemoval = false;
    bool shakes = false;
    float shakeIntensity = 0;
    float shakeTime = 0.1f;
};

// One row of the hit matrix: what follows a hit on the player and what follows one on an ally.
struct HostileHitRules {
    HostileFeedback onPlayer{};
    HostileFeedback onAlly{};
};

// One contact of an enemy's projectile or strike with `struck`: the player's health and then an ally's
// are each damaged if the object carries them, each followed by its feedback. Nothing else is hurt.
// Returns whether the source removed itself.
bool strikeHostile(Behaviour& source, GameObject& struck, int damage, const HostileHitRules& rules,
                   Prefab hitEffect);

}  // namespace pb
