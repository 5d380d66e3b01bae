/*
 * Carries out one death as the given rules describe, from the power-pack count through to the
 * reward.
 */
#include "game/combat/receiver_rules.h"

#include "engine/core/world.h"
#include "game/services/camera_shake.h"
#include "game/services/sound_manager_script.h"
#include "game/shared/process_values.h"

namespace pb {

namespace {
constexpr float kRewardPerScore = 0.5f;
}  // namespace

// Keeps no record of earlier calls: a second call for the same receiver would lower the count and
// pay again, so the caller must ensure a single one.
void runDeath(Behaviour& receiver, const ReceiverRules& rules, Prefab deathEffect, float effectLifetime,
              float score) {
    if (rules.lowersPowerPackCount) --PackCount::powerpackNumber;
    for (std::string_view sound : rules.deathSounds)
        if (!sound.empty()) SoundManagerScript::PlaySound(sound);
    World& world = receiver.world();
    GameObject& self = receiver.gameObject();
    if (GameObject* effect = world.Instantiate(deathEffect, self.position(), 0.0f))
        world.Destroy(effect, effectLifetime);
    world.Destroy(&self);
    shakeCamera(rules.shakeIntensity, rules.shakeTime);
    // A score of 1 adds 0.5 coins.
    if (rules.paysReward) CoinBalance::coins += score * kRewardPerScore;
}

}  // namespace pb
