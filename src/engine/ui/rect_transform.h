#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

template <class T>
class TypeBuilder;
class GameObject;

// Where a widget sits inside its parent's rectangle. Anchors and the pivot are fractions of the
// parent with (0, 0) at its bottom left and (1, 1) at its top right, as the world's y points up;
// the anchored position and the size delta are in reference pixels of the canvas (scaled with it).
// With both anchors at one point the size delta is the widget's size; with anchors apart the widget
// stretches with its parent and the size delta is added to the anchors' span.
// `scale` grows the widget about its pivot with everything inside it (offsets, sizes, text), as a
// player's choice of button size does to a group of buttons.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    float scale = 1;

    // The widget's rectangle in screen pixels (origin top left), given its parent's and the canvas scale.
    ScreenRect resolve(const ScreenRect& parent, float scale) const;
    // The factor its own scale gives what is inside it: 1 unless set to a finite positive value.
    float ownScale() const;
    // Turns the widget left for right in its parent (a left-handed layout): its anchors, pivot and
    // offset mirror about the parent's vertical centre line. Twice is the original.
    void mirrorHorizontally();

    static void describe(TypeBuilder<RectTransform>& t);
};

// Mirrors every widget of the subtree, so a group of widgets keeps its shape the other way round.
void mirrorHorizontally(GameObject& root);

bool contains(const ScreenRect& rect, Vec2 point);
// The rectangle grown about its centre to at least `minimum` pixels each way.
ScreenRect atLeast(const ScreenRect& rect, float minimum);
// The part the two rectangles share; empty (zero size, at the nearer edge) when they do not meet.
ScreenRect intersection(const ScreenRect& a, const ScreenRect& b);

}  // namespace pb
