/*
 * Applies one contact's damage, then plays out the feedback its rules give for the kind of target
 * struck. strikeHostile finds the health components, and follow turns a feedback row into sounds,
 * removal and camera shake; only removal decides the returned value.
 */
#include "game/enemies/hostile_hits.h"

#include "engine/core/world.h"
#include "game/combat/ally_health.h"
#include "game/player/bar.h"
#include "game/services/camera_shake.h"
#include "game/services/sound_manager_script.h"

namespace pb {

namespace {
constexpr float kHitEffectLifetime = 0.7f;

void playAll(const HostileFeedback& feedback) {
    for (std::string_view sound : feedback.sounds)
        if (!sound.empty()) SoundManagerScript::PlaySound(sound);
}

void removeWithEffect(Behaviour& source, Prefab hitEffect) {
    World& world = source.world();
    GameObject& self = source.gameObject();
    // The copy appears where the source stands and goes 0.7 s later; if no copy is made, the
    // source is still removed.
    if (GameObject* effect = world.Instantiate(hitEffect, self.position(), 0.0f))
        world.Destroy(effect, kHitEffectLifetime);
    world.Destroy(&self);
}

// Returns whether the source removed itself.
bool follow(Behaviour& source, const HostileFeedback& feedback, Prefab hitEffect) {
    if (!feedback.soundsAfterRemoval) playAll(feedback);
    if (feedback.removesSource) removeWithEffect(source, hitEffect);
    if (feedback.soundsAfterRemoval) playAll(feedback);
    if (feedback.shakes) shakeCamera(feedback.shakeIntensity, feedback.shakeTime);
    return feedback.removesSource;
}
}  // namespace

bool strikeHostile(Behaviour& source, GameObject& struck, int damage, const HostileHitRules& rules,
                   Prefab hitEffect) {
    bool removed = false;
    if (bar* health = struck.GetComponent<bar>()) {
        health->TakeDamage(damage);
        removed = follow(source, rules.onPlayer, hitEffect);
    }
    if (aidDamage2* ally = struck.GetComponent<aidDamage2>()) {
        ally->TakeDamage(damage);
        // follow stands left of the || so that the ally's feedback runs even when the player's
        // branch has already removed the source.
        removed = follow(source, rules.onAlly, hitEffect) || removed;
    }
    return removed;
}

}  // namespace pb
