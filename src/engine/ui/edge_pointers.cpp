/*
 * Points arrows from the edge of a rectangle towards tagged objects that are off screen. arrows
 * turns each target's world position into pixels, drops those in view and finds where the line
 * from the rectangle's centre meets an inner border. draw calls it anew each time with the current
 * camera and paints two triangles per arrow.
 */
#include "engine/ui/edge_pointers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_pass.h"

namespace pb {

void EdgePointers::describe(TypeBuilder<EdgePointers>& t) {
    t.field("tag", &EdgePointers::tag)
        .field("color", &EdgePointers::color)
        .field("size", &EdgePointers::size)
        .field("margin", &EdgePointers::margin)
        .field("reach", &EdgePointers::reach);
}

void EdgePointers::arrows(const CameraView& view, Vec2 screen, const ScreenRect& rect, float scale,
                          std::vector<Arrow>& out) const {
    out.clear();
    if (tag.empty() || view.halfHeight <= 0 || screen.y <= 0) return;
    // The view is 2 * halfHeight world units high, so with a halfHeight of 5 on 1080 pixels a
    // reach of 0.5 becomes 54 pixels.
    const float reachPixels = std::max(0.0f, reach) * screen.y / (2 * view.halfHeight);
    // The tips run along a rectangle inside the safe one, so the whole arrow stays in it.
    const float inset = (std::max(0.0f, margin) + std::max(0.0f, size)) * scale;
    const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const Vec2 half{std::max(0.0f, rect.w / 2 - inset), std::max(0.0f, rect.h / 2 - inset)};
    for (const GameObject* target : world().tagged(tag)) {
        if (target->destroyRequested()) continue;
        const Vec2 at = worldToScreen(view, target->position(), screen);
        // A target counts as shown until it is more than the reach outside the screen, so one just
        // past the edge gets no arrow yet.
        const bool shown = at.x >= -reachPixels && at.x <= screen.x + reachPixels && at.y >= -reachPixels &&
                           at.y <= screen.y + reachPixels;
        const Vec2 towards = at - centre;
        const float length = towards.length();
        // A target exactly at the centre has no direction, and dividing by its length would give
        // NaN.
        if (shown || length <= 0) continue;
        const Vec2 direction = towards / length;
        // These are the distances along the direction to the side and to the top or bottom; the
        // nearer is met first. With half at 800 by 400 and a direction of (0.8, 0.6) they are 1000
        // and about 667, so the arrow's base sits at (533, 400) from the centre. An axis without
        // movement gives infinity and drops out.
        const float tx = direction.x != 0 ? half.x / std::abs(direction.x) : INFINITY;
        const float ty = direction.y != 0 ? half.y / std::abs(direction.y) : INFINITY;
        out.push_back({centre + direction * (std::min(tx, ty) + std::max(0.0f, size) * scale), direction});
    }
}

void EdgePointers::draw(const UiDrawContext& ctx, const ScreenRect& rect) const {
    const Vec2 screen{float(ctx.renderer.width()), float(ctx.renderer.height())};
    const float length = size * ctx.scale, outline = 3 * ctx.scale;
    const Color rim{0.04f, 0.03f, 0.08f, 0.85f * color.a};
    arrows(cameraViewOf(world()), screen, rect, ctx.scale, drawn_);
    for (const Arrow& a : drawn_) {
        // The direction turned by a quarter: (1, 0) gives (0, 1), so the base spreads evenly to
        // both sides of the arrow's line.
        const Vec2 side{-a.direction.y, a.direction.x};
        const Vec2 back = a.tip - a.direction * length;
        const float spread = length * 0.55f;
        // A dark rim under the arrow keeps it readable on any floor.
        ctx.renderer.drawScreenTriangle(a.tip + a.direction * outline,
                                        back + side * (spread + outline) - a.direction * outline,
                                        back - side * (spread + outline) - a.direction * outline, rim);
        // Painted after the rim, which would otherwise cover it.
        ctx.renderer.drawScreenTriangle(a.tip, back + side * spread, back - side * spread, ctx.tint(color));
    }
}

}  // namespace pb
