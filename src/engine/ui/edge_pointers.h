#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;

// One arrow at the edge of its rectangle (kept to the safe area) for every active object tagged
// `tag` that the camera does not show, pointing the way to it. An object counts as shown while any
// of it, `reach` world units around its position, is on screen; a destroyed one has no arrow.
class EdgePointers final : public Component {
public:
    std::string tag;
    Color color{0.78f, 0.45f, 1.0f, 1};
    float size = 44;    // reference pixels from the arrow's tip to its back
    float margin = 16;  // reference pixels between the tip and the edge
    float reach = 0.9f;

    struct Arrow {
        Vec2 tip;
        Vec2 direction;  // unit length, from the arrow towards its object
    };
    // The arrows for a rectangle `rect` of a `screen` seen through `view`, at canvas scale `scale`,
    // in place of what `out` held. An arrow that would lie on one of `widgets` moves inwards, along
    // its way to the object, until it is clear of them.
    void arrows(const CameraView& view, Vec2 screen, const ScreenRect& rect, float scale,
                std::vector<Arrow>& out, std::span<const ScreenRect> widgets = {}) const;

    void draw(const UiDrawContext& ctx, const ScreenRect& rect,
              std::span<const ScreenRect> widgets = {}) const;

    static void describe(TypeBuilder<EdgePointers>& t);

private:
    mutable std::vector<Arrow> drawn_;  // kept from frame to frame with its room
};

}  // namespace pb
