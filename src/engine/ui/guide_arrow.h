#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;
struct ScreenRect;

// An arrow beside the first active object tagged `from` (the player), pointing the way to the
// nearest active object tagged `tag`: where to go, for someone who has not yet found out. It draws
// nothing while either is missing or a panel is open.
class GuideArrow final : public Component {
public:
    std::string from = "Player";
    std::string tag;
    Color color{1.0f, 0.84f, 0.3f, 1};
    float size = 48;       // reference pixels from the tip to the back
    float distance = 120;  // reference pixels from the object to the arrow's back

    struct Arrow {
        Vec2 tip;
        Vec2 direction;  // unit length, towards the nearest object
    };
    // Where the arrow is on a `screen` at canvas scale `scale`, if it is shown.
    std::optional<Arrow> arrow(Vec2 screen, float scale) const;

    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;

    static void describe(TypeBuilder<GuideArrow>& t);
};

}  // namespace pb
