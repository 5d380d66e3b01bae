#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

struct MeshVertex {
    Vec2 position;
    Color colour;
};

// Triangles for the screen's flat shapes. Each shape ends in a one-pixel band that fades to clear,
// so curved edges look smooth without multisampling.
class ShapeMesh {
public:
    void clear();
    // A rectangle with round corners of `radius` pixels, and a `border` pixels wide inside its edge.
    void roundedRect(const ScreenRect& rect, float radius, Color fill, float border, Color borderColour);
    void circle(Vec2 centre, float radius, Color colour);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color colour);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    // The edge of a rounded rectangle moved `inset` pixels inwards (outwards when negative): four
    // arcs of `segments` steps each, clockwise on screen from the top-left corner.
    void contour(const ScreenRect& rect, float radius, float inset, int segments,
                 std::vector<Vec2>& out) const;
    void fan(Vec2 centre, const std::vector<Vec2>& ring, Color colour);
    void band(const std::vector<Vec2>& inner, Color innerColour, const std::vector<Vec2>& outer,
              Color outerColour);

    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> ringA_, ringB_, ringC_;
};

}  // namespace pb
