/*
 * Measures the upright screen rectangle an object covers by scaling its world size to pixels
 * around its projected position, leaving its rotation out, and tells whether two such rectangles
 * overlap.
 */
#include "engine/render/screen_footprint.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace pb {

ScreenRect screenFootprint(GameObject& object, const CameraView& view, Vec2 screen, SpriteLibrary* library,
                           float fallback) {
    Vec2 size{fallback, fallback};
    if (auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->visible) {
        const SpriteState* shown = library ? sprite->shown(*library) : nullptr;
        // The sprite's own size comes first, then its recipe's, then the fallback, which is scaled
        // by the object here too.
        const Vec2 base = sprite->size != Vec2{} ? sprite->size : shown ? shown->worldSize : size;
        const Vec2 scale = object.lossyScale();
        size = {std::abs(base.x * scale.x), std::abs(base.y * scale.y)};
    }
    // A half height of 6 on a 720 pixel high screen gives 60 pixels per unit.
    const float perUnit = view.halfHeight > 0 ? screen.y / (2 * view.halfHeight) : 0;
    const Vec2 centre = worldToScreen(view, object.position(), screen);
    const Vec2 half = size * (perUnit / 2);
    return {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace pb
