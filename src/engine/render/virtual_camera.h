#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The camera's shake stage: smooth noise offsets the view by up to `amplitudeGain` world units.
// An amplitude of 0 keeps the camera still.
struct CameraNoise {
    float amplitudeGain = 0;
    float frequencyGain = 1;
};

// The view: an orthographic camera that follows a target, with an optional noise stage.
class VirtualCamera : public Component {
public:
    Ref<GameObject> follow;
    float orthographicSize = 6;  // half the view height in world units
    float followSharpness = 8;   // how quickly the view catches its target (1/s)
    // World units from the view's middle to where it holds its target: a HUD heavier at the top
    // than at the bottom frames the player a little low, so what is around them stays clear of it.
    Vec2 framing{};
    bool hasNoise = true;
    float noiseAmplitudeScale = 0.08f;  // world units of offset per unit of amplitude
    CameraNoise noise;

    // The noise stage, or null when the camera was set up without one.
    CameraNoise* noiseStage() { return hasNoise ? &noise : nullptr; }

    // How far, in world units, the view may trail its target.
    static constexpr float kMaxTrail = 0.2f;

    // Where the camera looks this frame: its object's position moved by `framing`, held within
    // kMaxTrail of the target's framed place, plus the noise offset at `time`.
    Vec2 viewCentre(double time) const;
    Vec2 shakeOffset(double time) const;
    // Eases the camera object towards the target; run by the frontend after the world's frame.
    void followTarget(float deltaTime);

    static void describe(TypeBuilder<VirtualCamera>& t);
};

}  // namespace pb
