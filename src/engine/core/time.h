#pragma once

#include <cstdint>

namespace pb {

// Frame clock. Everything the game times runs on game time, so a time scale of 0 (the pause menu)
// stops it while frames, input and the UI go on.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;          // this frame's game time; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;  // this frame's real time, clamped
    double time = 0;              // game time since the world began
    double unscaledTime = 0;
    float timeScale = 1;
    // Something outside the game covers it (a full-screen advert): game time stands still as with a
    // time scale of 0, without touching the time scale that the pause menu owns.
    bool suspended = false;
    float fixedDeltaTime = kFixedDeltaTime;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
};

}  // namespace pb
