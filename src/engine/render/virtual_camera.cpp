#include "engine/render/virtual_camera.h"

#include <cmath>

#include "engine/core/registry.h"

namespace pb {

void VirtualCamera::describe(TypeBuilder<VirtualCamera>& t) {
    t.field("follow", &VirtualCamera::follow)
        .field("orthographicSize", &VirtualCamera::orthographicSize)
        .field("followSharpness", &VirtualCamera::followSharpness)
        .field("framing", &VirtualCamera::framing)
        .field("hasNoise", &VirtualCamera::hasNoise)
        .field("noiseAmplitudeScale", &VirtualCamera::noiseAmplitudeScale);
}

namespace {
// Smooth 1D value noise in [-1, 1]: hashed lattice values blended with a smoothstep.
float lattice(int i, uint32_t seed) {
    uint32_t h = uint32_t(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Scales the 32-bit hash from 0..2^32-1 to -1..1.
    return float(h ^ (h >> 16)) / 2147483647.5f - 1.0f;
}
float valueNoise(double x, uint32_t seed) {
    double f = std::floor(x);
    int i = int(f);
    float t = float(x - f);
    t = t * t * (3 - 2 * t);
    return lattice(i, seed) * (1 - t) + lattice(i + 1, seed) * t;
}
}  // namespace

Vec2 VirtualCamera::shakeOffset(double time) const {
    if (!hasNoise || noise.amplitudeGain == 0) return {};
    double x = time * 25.0 * noise.frequencyGain;
    float scale = noise.amplitudeGain * noiseAmplitudeScale;
    // Two seeds give each axis its own noise, so the shake does not run along a diagonal.
    return {valueNoise(x, 1) * scale, valueNoise(x, 2) * scale};
}

Vec2 VirtualCamera::viewCentre(double time) const {
    Vec2 centre = gameObject().position() + framing;
    // The eased follow may trail a running player by a metre or more, enough to carry what is
    // close to them under the HUD; the view keeps them within a short leash of their framed place.
    if (const GameObject* target = follow.get()) {
        const Vec2 framed = target->position() + framing;
        const Vec2 trail = centre - framed;
        const float length = trail.length();
        if (length > kMaxTrail) centre = framed + trail * (kMaxTrail / length);
    }
    return centre + shakeOffset(time);
}

void VirtualCamera::followTarget(float deltaTime) {
    GameObject* target = follow.get();
    if (!target) return;
    Vec2 here = gameObject().position();
    // The exponential makes the pace independent of the frame rate: two half steps cover as much
    // as one full step. With sharpness 8 and a step of 0.1 s the blend is about 0.55.
    float blend = 1 - std::exp(-followSharpness * deltaTime);
    gameObject().setPosition(here + (target->position() - here) * blend);
}

}  // namespace pb
