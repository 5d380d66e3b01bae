/*
 * Points arrows from the border of a rectangle at tagged world objects outside the camera's view.
 * On each draw the targets are projected to pixels and those on screen are dropped. For the rest,
 * a ray from the rectangle's centre gives the tip, which is pulled back while it lies on a widget.
 * The resulting list is rebuilt on each call and then painted as two triangles per arrow.
 */
#include "engine/ui/edge_pointers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_pass.h"
#include "engine/render/screen_footprint.h"

namespace pb {

void EdgePointers::describe(TypeBuilder<EdgePointers>& t) {
    t.field("tag", &EdgePointers::tag)
        .field("color", &EdgePointers::color)
        .field("size", &EdgePointers::size)
        .field("margin", &EdgePointers::margin)
        .field("reach", &EdgePointers::reach);
}

namespace {
// The square around an arrow, from its tip back by `length`, however it turns.
ScreenRect arrowBox(Vec2 tip, Vec2 direction, float length) {
    const Vec2 middle = tip - direction * (length / 2);
    return {middle.x - length / 2, middle.y - length / 2, length, length};
}
}  // namespace

void EdgePointers::arrows(const CameraView& view, Vec2 screen, const ScreenRect& rect, float scale,
                          std::vector<Arrow>& out, std::span<const ScreenRect> widgets) const {
    out.clear();
    if (tag.empty() || view.halfHeight <= 0 || screen.y <= 0) return;
    // The view is 2 * halfHeight world units tall, so this turns world units into pixels: a reach
    // of 0.9 with a half height of 5 on a screen 1080 high gives 97.2.
    const float reachPixels = std::max(0.0f, reach) * screen.y / (2 * view.halfHeight);
    // The tips run along a rectangle inside the safe one, so the whole arrow stays in it.
    const float inset = (std::max(0.0f, margin) + std::max(0.0f, size)) * scale;
    const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const Vec2 half{std::max(0.0f, rect.w / 2 - inset), std::max(0.0f, rect.h / 2 - inset)};
    for (const GameObject* target : world().tagged(tag)) {
        if (target->destroyRequested()) continue;
        const Vec2 at = worldToScreen(view, target->position(), screen);
        const bool shown = at.x >= -reachPixels && at.x <= screen.x + reachPixels && at.y >= -reachPixels &&
                           at.y <= screen.y + reachPixels;
        const Vec2 towards = at - centre;
        const float length = towards.length();
        // A target exactly at the centre has no direction, and the division below needs a length
        // above 0.
        if (shown || length <= 0) continue;
        const Vec2 direction = towards / length;
        const float tx = direction.x != 0 ? half.x / std::abs(direction.x) : INFINITY;
        const float ty = direction.y != 0 ? half.y / std::abs(direction.y) : INFINITY;
        const float arrow = std::max(0.0f, size) * scale, gap = std::max(0.0f, margin) * scale;
        // The ray leaves the inner rectangle at the nearer side: with half (900, 480) and
        // direction (0.8, 0.6), tx is 1125 and ty is 800, so 800 counts. Adding the arrow's length
        // uses the room the inset kept for it.
        float along = std::min(tx, ty) + arrow;
        // Inwards in steps of a margin, so it comes to rest just clear of the widget; never past the
        // middle, where the player stands.
        auto blocked = [&](float along) {
            // Grown by the gap at both ends: size 44 and margin 16 at scale 1 test a square of
            // side 76 around the arrow's middle.
            const ScreenRect box =
                arrowBox(centre + direction * along + direction * gap, direction, arrow + 2 * gap);
            return std::any_of(widgets.begin(), widgets.end(),
                               [&](const ScreenRect& w) { return overlaps(box, w); });
        };
        // The floor of 4 pixels keeps the loop moving when the margin is 0. Within two arrow
        // lengths of the centre the search ends, and the arrow is kept there even if still
        // blocked.
        const float step = std::max(4.0f, gap);
        while (along > arrow * 2 && blocked(along)) along -= step;
        out.push_back({centre + direction * along, direction});
    }
}

void EdgePointers::draw(const UiDrawContext& ctx, const ScreenRect& rect,
                        std::span<const ScreenRect> widgets) const {
    const Vec2 screen{float(ctx.renderer.width()), float(ctx.renderer.height())};
    const float length = size * ctx.scale, outline = 3 * ctx.scale;
    const Color rim{0.04f, 0.03f, 0.08f, 0.85f * color.a};
    arrows(cameraViewOf(world(), screen), screen, rect, ctx.scale, drawn_, widgets);
    for (const Arrow& a : drawn_) {
        const Vec2 side{-a.direction.y, a.direction.x};
        const Vec2 back = a.tip - a.direction * length;
        const float spread = length * 0.55f;
        // A dark rim under the arrow keeps it readable on any floor.
        ctx.renderer.drawScreenTriangle(a.tip + a.direction * outline,
                                        back + side * (spread + outline) - a.direction * outline,
                                        back - side * (spread + outline) - a.direction * outline, rim);
        ctx.renderer.drawScreenTriangle(a.tip, back + side * spread, back - side * spread, ctx.tint(color));
    }
}

}  // namespace pb
