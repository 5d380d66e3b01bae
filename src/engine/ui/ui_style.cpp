#include "engine/ui/ui_style.h"

#include <algorithm>

namespace pb {

Color UiDrawContext::tint(Color c) const {
    c.a *= fade;
    if (!dimmed) return c;
    // Greyed: most of the colour drained, half see-through, so it reads as "not now" on any backdrop.
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto drain = [grey](float v) { return v + (grey - v) * 0.8f; };
    return {drain(c.r), drain(c.g), drain(c.b), c.a * 0.55f};
}

Color lighter(Color c, float amount) {
    auto up = [amount](float v) { return std::min(1.0f, v + (1 - v) * amount); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

Color darker(Color c, float amount) {
    float k = 1 - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace pb
