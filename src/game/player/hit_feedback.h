#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/edge_glow.h"

namespace pb {

template <class T>
class TypeBuilder;
class bar;

// Shows the player that they were hurt: each fall of `health` washes `sprite` white for a moment and
// pulses `edge` (the screen's rim) red. With the player's reduce-flashes option on there is no white
// flash, and the rim only tints gently.
class playerHitFeedback final : public Behaviour {
public:
    Ref<bar> health;
    Ref<SpriteRenderer> sprite;
    Ref<EdgeGlow> edge;
    float flashSeconds = 0.12f;
    float pulseSeconds = 0.45f;
    float gentleStrength = 0.35f;  // the rim's strength with reduced flashes, against 1

    void Update() override;

    static void describe(TypeBuilder<playerHitFeedback>& t);

private:
    void hit();
    bool reducedFlashes() const;
    // 0 to 1: how strong the rim is `left` seconds before the pulse ends.
    float pulse(float left) const;

    int lastHealth_ = 0;
    bool seen_ = false;
    float pulseLeft_ = 0;
    float strength_ = 1;
};

}  // namespace pb
