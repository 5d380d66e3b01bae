/*
 * Draws a fading frame inside a rectangle as nested hollow panels, with an opacity that follows
 * the intensity last set by code.
 */
#include "engine/ui/edge_glow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace pb {

namespace {
// Nested bands, each fainter than the one outside it, make the fade.
constexpr int kBands = 16;
}  // namespace

void EdgeGlow::describe(TypeBuilder<EdgeGlow>& t) {
    t.field("color", &EdgeGlow::color).field("width", &EdgeGlow::width);
}

void EdgeGlow::setIntensity(float amount) {
    // std::clamp would let a NaN through, so whatever is not finite becomes 0.
    intensity_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void EdgeGlow::draw(const UiDrawContext& ctx, const ScreenRect& rect) const {
    if (intensity_ <= 0 || width <= 0) return;
    // Half the shorter side is the limit, so opposite edges do not cross. A width of 120 at scale
    // 1 makes bands of 7.5 pixels.
    const float band = std::min(width * ctx.scale, std::min(rect.w, rect.h) / 2) / kBands;
    if (band <= 0) return;
    for (int i = 0; i < kBands; ++i) {
        const float inset = band * float(i);
        // Squared below, so halfway in (band 8) the fade of 0.5 leaves a quarter of the opacity.
        const float fade = 1 - float(i) / kBands;
        Color c = color;
        c.a *= intensity_ * fade * fade;
        ctx.renderer.drawScreenPanel({rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset},
                                     0, {0, 0, 0, 0}, band, c);
    }
}

}  // namespace pb
