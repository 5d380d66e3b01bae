/*
 * Computes widget rectangles from anchors, pivot and offsets, and supplies the rectangle helpers
 * for hit tests and overlaps. Layout is worked out in y-up parent space and flipped to top-left
 * screen pixels in the last step.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace pb {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("scale", &RectTransform::scale);
}

float RectTransform::ownScale() const {
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

void RectTransform::mirrorHorizontally() {
    // Saved because the next line overwrites it. The two anchors swap roles so the minimum stays
    // the lower: 0.1 to 0.3 becomes 0.7 to 0.9.
    float minX = anchorMin.x;
    anchorMin.x = 1 - anchorMax.x;
    anchorMax.x = 1 - minX;
    pivot.x = 1 - pivot.x;
    anchoredPosition.x = -anchoredPosition.x;
}

ScreenRect RectTransform::resolve(const ScreenRect& parent, float scale) const {
    // Worked out with y up from the parent's bottom edge, then turned into screen rows.
    float left = parent.w * anchorMin.x, right = parent.w * anchorMax.x;
    float bottom = parent.h * anchorMin.y, top = parent.h * anchorMax.y;
    // The widget's own scale, not the parameter of the same name. It multiplies the size but not
    // the pivot's position, so growth spreads out from the pivot.
    float grow = ownScale();
    float width = std::max(0.0f, right - left + sizeDelta.x * scale) * grow;
    float height = std::max(0.0f, top - bottom + sizeDelta.y * scale) * grow;
    float pivotX = left + (right - left) * pivot.x + anchoredPosition.x * scale;
    float pivotY = bottom + (top - bottom) * pivot.y + anchoredPosition.y * scale;
    float x0 = pivotX - pivot.x * width;
    float y0 = pivotY - pivot.y * height;
    // A default 100 by 100 widget with own scale 2, offset (0, 50) and canvas scale 2 in an 800 by
    // 600 parent is 400 square, with its pivot at (400, 400) and its screen y at 600 - (200 + 400)
    // = 0.
    return {parent.x + x0, parent.y + parent.h - (y0 + height), width, height};
}

void mirrorHorizontally(GameObject& root) {
    if (auto* transform = root.GetComponent<RectTransform>()) transform->mirrorHorizontally();
    // Children are visited even when this object has no RectTransform.
    for (GameObject* child : root.children()) mirrorHorizontally(*child);
}

// All four edges count as inside, so a point on a shared border is in both rectangles.
bool contains(const ScreenRect& rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.w && point.y >= rect.y && point.y <= rect.y + rect.h;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

ScreenRect atLeast(const ScreenRect& rect, float minimum) {
    ScreenRect r = rect;
    if (r.w < minimum) {
        r.x -= (minimum - r.w) / 2;
        r.w = minimum;
    }
    if (r.h < minimum) {
        r.y -= (minimum - r.h) / 2;
        r.h = minimum;
    }
    return r;
}

}  // namespace pb
