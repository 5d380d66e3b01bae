/*
 * Works out the arrow afresh on each draw, then paints it as two triangles. The nearest target is
 * chosen by distance between world positions, but the direction is taken between the two objects'
 * screen positions, so it agrees with the camera's view. An empty result from arrow() means there
 * is nothing to draw.
 */
#include "engine/ui/guide_arrow.h"

#include <limits>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_pass.h"
#include "engine/ui/panel.h"

namespace pb {

void GuideArrow::describe(TypeBuilder<GuideArrow>& t) {
    t.field("from", &GuideArrow::from)
        .field("tag", &GuideArrow::tag)
        .field("color", &GuideArrow::color)
        .field("size", &GuideArrow::size)
        .field("distance", &GuideArrow::distance);
}

std::optional<GuideArrow::Arrow> GuideArrow::arrow(Vec2 screen, float scale) const {
    const GameObject* origin = tag.empty() ? nullptr : world().FindWithTag(from);
    // A panel open over the field (a shop, the pause menu) is what the player looks at then.
    if (!origin || topPanel(world())) return std::nullopt;
    const GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const GameObject* target : world().tagged(tag)) {
        if (target->destroyRequested()) continue;
        const float d = (target->position() - origin->position()).length();
        // The strict comparison keeps the first listed of equally near targets.
        if (d < best) best = d, nearest = target;
    }
    if (!nearest || best <= 0) return std::nullopt;
    const CameraView view = cameraViewOf(world(), screen);
    const Vec2 at = worldToScreen(view, origin->position(), screen);
    const Vec2 towards = worldToScreen(view, nearest->position(), screen) - at;
    const float length = towards.length();
    // Guards the division below, as two objects can project to the same screen point.
    if (length <= 0) return std::nullopt;
    const Vec2 direction = towards / length;
    // The tip lies one arrow length past the gap: with the defaults at scale 2 it is 336 pixels
    // from the object and the back 240.
    return Arrow{at + direction * ((distance + size) * scale), direction};
}

void GuideArrow::draw(const UiDrawContext& ctx, const ScreenRect&) const {
    const std::optional<Arrow> a =
        arrow({float(ctx.renderer.width()), float(ctx.renderer.height())}, ctx.scale);
    if (!a) return;
    const float length = size * ctx.scale, outline = 3 * ctx.scale, spread = length * 0.55f;
    const Vec2 side{-a->direction.y, a->direction.x};
    const Vec2 back = a->tip - a->direction * length;
    // The dark triangle goes first so the coloured one covers all but its rim; at size 48 and
    // scale 1 the half widths are 29.4 and 26.4.
    ctx.renderer.drawScreenTriangle(a->tip + a->direction * outline,
                                    back + side * (spread + outline) - a->direction * outline,
                                    back - side * (spread + outline) - a->direction * outline,
                                    Color{0.04f, 0.03f, 0.08f, 0.85f * color.a});
    ctx.renderer.drawScreenTriangle(a->tip, back + side * spread, back - side * spread, ctx.tint(color));
}

}  // namespace pb
