#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pb {

template <class T>
class TypeBuilder;

// A thin bar above its object showing the BarFill on the same object (a Slider): green when full,
// red when nearly empty, with a dark outline. It keeps its size and stays level however its object
// turns or faces. Drawn by the render pass.
class HealthBar : public Component {
public:
    Vec2 size{0.9f, 0.11f};  // world units
    Vec2 offset{};           // from the object
    int order = 900;
    bool hideWhenFull = false;

    // The fill colour for a fraction from 0 (empty) to 1 (full).
    static Color fillColour(float fraction);

    static void describe(TypeBuilder<HealthBar>& t);
};

}  // namespace pb
