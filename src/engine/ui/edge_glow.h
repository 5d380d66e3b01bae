#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;
struct ScreenRect;

// A tint along the edges of its rectangle (the whole screen, for a hit), strongest at the edge and
// fading inwards over `width` reference pixels. Code sets how strong it is; at 0 it draws nothing.
class EdgeGlow final : public Component {
public:
    Color color{0.9f, 0.1f, 0.08f, 0.6f};
    float width = 120;

    float intensity() const { return intensity_; }
    // Brought inside [0, 1].
    void setIntensity(float amount);

    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;

    static void describe(TypeBuilder<EdgeGlow>& t);

private:
    float intensity_ = 0;
};

}  // namespace pb
