/*
 * Shake() sets a countdown, Update() runs it down, and offset() turns the time left into a fading
 * sine wave.
 */
#include "engine/ui/ui_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

void UiShake::describe(TypeBuilder<UiShake>& t) {
    t.field("amplitude", &UiShake::amplitude)
        .field("duration", &UiShake::duration)
        .field("cycles", &UiShake::cycles)
        .operation("Shake", &UiShake::Shake);
}

void UiShake::Shake() {
    left_ = std::max(duration, 0.0f);
}

float UiShake::offset() const {
    if (left_ <= 0 || duration <= 0) return 0;
    // Runs from 0 to 1: with 0.15 left of 0.3 it is 0.5, and an amplitude of 14 has faded to 7.
    const float done = 1 - left_ / duration;
    return amplitude * (1 - done) * std::sin(2 * kPi * cycles * done);
}

void UiShake::Update() {
    left_ = std::max(0.0f, left_ - world().time().unscaledDeltaTime);
}

}  // namespace pb
