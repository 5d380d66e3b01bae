#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/prefab.h"

namespace pb {

class Behaviour;
class World;

// What sets one damage-receiver kind apart from the others: its death, its few extras and the
// fields they need. The receivers are one shape of code (DamageReceiver) fed by a row of this each.
struct ReceiverRules {
    std::array<std::string_view, 2> deathSounds{};  // played in this order; an empty slot is no sound
    // Seconds the death-effect copy stays; none means the kind's own `time` field decides.
    std::optional<float> effectLifetime;
    float shakeIntensity = 3;
    float shakeTime = 0.1f;
    bool paysReward = true;  // `score` x 0.5 into the coin balance
    bool lowersPowerPackCount = false;
    bool showsBarEveryFrame = false;     // a `bar` object, shown every frame
    bool diesWhenNoHostileLeft = false;  // dies once no enemy, boss or power pack is left
    int health = 100;                    // full health where a scene sets none
};

// The death in its fixed order: power-pack count, sounds, effect copy, removal of the receiver's
// object, camera shake, reward. A missing effect template or shake instance skips only its own step.
void runDeath(Behaviour& receiver, const ReceiverRules& rules, Prefab deathEffect, float effectLifetime,
              float score);

// Runs the death of a receiver, taking from its fields what its row leaves to them.
template <const ReceiverRules& kRules, class Receiver>
void runDeathOf(Receiver& receiver) {
    float lifetime = 0;
    if constexpr (kRules.effectLifetime.has_value())
        lifetime = *kRules.effectLifetime;
    else
        lifetime = float(receiver.time);
    float score = 0;
    if constexpr (kRules.paysReward) score = receiver.score;
    runDeath(receiver, kRules, receiver.deathEffect, lifetime, score);
}

}  // namespace pb
