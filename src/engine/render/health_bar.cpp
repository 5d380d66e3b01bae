/*
 * Registers four of the bar's fields by name and blends its fill colour from red through yellow to
 * green.
 */
#include "engine/render/health_bar.h"

#include <algorithm>

#include "engine/core/registry.h"

namespace pb {

void HealthBar::describe(TypeBuilder<HealthBar>& t) {
    t.field("size", &HealthBar::size)
        .field("offset", &HealthBar::offset)
        .field("order", &HealthBar::order)
        .field("hideWhenFull", &HealthBar::hideWhenFull);
}

Color HealthBar::fillColour(float fraction) {
    const Color red{0.91f, 0.26f, 0.25f, 1}, yellow{0.96f, 0.78f, 0.26f, 1}, green{0.30f, 0.85f, 0.42f, 1};
    float f = std::clamp(fraction, 0.0f, 1.0f);
    auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    // Yellow sits at one half, and each half is stretched to 0..1: 0.25 gives mix(red, yellow,
    // 0.5), 0.75 gives mix(yellow, green, 0.5).
    return f < 0.5f ? mix(red, yellow, f * 2) : mix(yellow, green, (f - 0.5f) * 2);
}

}  // namespace pb
