/*
 * Detects hits by comparing the health with the previous frame's value, so the health code needs
 * no call to this one. A fall starts the flash and the pulse timer, and Update then runs the timer
 * down and sets the rim from it. Several hits between two updates show as one.
 */
#include "game/player/hit_feedback.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/player/bar.h"
#include "game/shared/player_options.h"

namespace pb {

namespace {
// The rim rises over the first part of the pulse, so it reads as a beat rather than a blink.
constexpr float kRiseShare = 0.15f;
}  // namespace

void playerHitFeedback::describe(TypeBuilder<playerHitFeedback>& t) {
    t.field("health", &playerHitFeedback::health)
        .field("sprite", &playerHitFeedback::sprite)
        .field("edge", &playerHitFeedback::edge)
        .field("flashSeconds", &playerHitFeedback::flashSeconds)
        .field("pulseSeconds", &playerHitFeedback::pulseSeconds)
        .field("gentleStrength", &playerHitFeedback::gentleStrength);
}

void playerHitFeedback::Update() {
    // The first reading is only stored, as there is nothing yet to compare it with.
    if (const bar* h = health.get()) {
        // Health over the cap being cut back is no hit.
        if (seen_ && h->currentHealth < std::min(lastHealth_, h->maxHealth)) hit();
        lastHealth_ = h->currentHealth;
        seen_ = true;
    }
    // Runs after the hit check, so a new pulse already shows some rim in its first frame.
    pulseLeft_ = std::max(0.0f, pulseLeft_ - world().time().deltaTime);
    if (EdgeGlow* rim = edge.get()) rim->setIntensity(strength_ * pulse(pulseLeft_));
}

void playerHitFeedback::hit() {
    const bool reduced = reducedFlashes();
    if (SpriteRenderer* body = sprite.get(); body && !reduced) body->flash(flashSeconds);
    strength_ = reduced ? gentleStrength : 1.0f;
    // A hit during a pulse restarts it from the full length.
    pulseLeft_ = std::max(pulseSeconds, 0.0f);
}

bool playerHitFeedback::reducedFlashes() const {
    const SettingsStore* store = world().service<SettingsStore>();
    const int saved =
        store ? store->GetInt(player_options::kReduceFlashesKey, player_options::kDefaultReduceFlashes)
              : player_options::kDefaultReduceFlashes;
    return saved == 1;
}

float playerHitFeedback::pulse(float left) const {
    if (left <= 0 || pulseSeconds <= 0) return 0;
    const float done = 1 - left / pulseSeconds;
    if (done < kRiseShare) return done / kRiseShare;
    return (1 - done) / (1 - kRiseShare);
}

}  // namespace pb
