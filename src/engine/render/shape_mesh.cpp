/*
 * Builds indexed, coloured triangles for rounded rectangles, circles and triangles. Each shape
 * lays one ring of points half a pixel inside its outline and another half a pixel outside, fills
 * the inner one with a fan and joins the two with a band fading to zero alpha. Shapes append to
 * the same vertex and index lists until clear() is called, and share the ring vectors as scratch
 * space.
 */
#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace pb {

namespace {
constexpr float kHalfPixel = 0.5f;

// Keeps the colour and drops only the alpha, so the fading edge does not darken towards black.
Color transparent(Color c) {
    return {c.r, c.g, c.b, 0};
}

// About one step per two pixels of radius: 12 gives 6 steps, 0 gives 2 and 100 gives 16.
int cornerSegments(float radius) {
    return std::clamp(int(radius / 2), 2, 16);
}
}  // namespace

void ShapeMesh::clear() {
    vertices_.clear();
    indices_.clear();
}

// Emits 4 * (segments + 1) points whatever the inset, so contours with equal `segments` pair up
// point by point in band(). With radius 10, inset 3 gives arcs of 7 and inset -0.5 arcs of 10.5;
// with radius 0, inset 4 puts a corner's points on one spot.
void ShapeMesh::contour(const ScreenRect& r, float radius, float inset, int segments,
                        std::vector<Vec2>& out) const {
    out.clear();
    // An inset deeper than the corner radius leaves square corners.
    const float from = std::max(radius, inset), arc = from - inset;
    const Vec2 centres[4] = {{r.x + from, r.y + from},
                             {r.x + r.w - from, r.y + from},
                             {r.x + r.w - from, r.y + r.h - from},
                             {r.x + from, r.y + r.h - from}};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= segments; ++s) {
            // Screen y runs down, so rising angles go clockwise: left, top, right, bottom.
            const float a = (180.0f + 90.0f * (float(c) + float(s) / float(segments))) * kDegToRad;
            out.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * arc);
        }
}

// Indices are offset by the vertices already present, and the modulo joins the last ring point to
// the first.
void ShapeMesh::fan(Vec2 centre, const std::vector<Vec2>& ring, Color colour) {
    const int first = int(vertices_.size());
    vertices_.push_back({centre, colour});
    for (Vec2 p : ring) vertices_.push_back({p, colour});
    const int n = int(ring.size());
    for (int i = 0; i < n; ++i) {
        indices_.push_back(first);
        indices_.push_back(first + 1 + i);
        indices_.push_back(first + 1 + (i + 1) % n);
    }
}

// Both rings need the same number of points in the same order. Vertices alternate inner and outer,
// so pair i sits at first + 2i and each step round the ring adds two triangles.
void ShapeMesh::band(const std::vector<Vec2>& inner, Color innerColour, const std::vector<Vec2>& outer,
                     Color outerColour) {
    const int first = int(vertices_.size());
    const int n = int(inner.size());
    for (int i = 0; i < n; ++i) {
        vertices_.push_back({inner[size_t(i)], innerColour});
        vertices_.push_back({outer[size_t(i)], outerColour});
    }
    for (int i = 0; i < n; ++i) {
        const int a = first + 2 * i, b = first + 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void ShapeMesh::roundedRect(const ScreenRect& rect, float radius, Color fill, float border,
                            Color borderColour) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // More than half the shorter side would make the corner arcs, or the border's inner edges,
    // cross.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    border = std::clamp(border, 0.0f, std::min(rect.w, rect.h) / 2);
    const int segments = cornerSegments(radius);
    const Vec2 middle{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const Color edge = border > 0 ? borderColour : fill;
    contour(rect, radius, kHalfPixel, segments, ringA_);
    contour(rect, radius, -kHalfPixel, segments, ringB_);
    // A border of half a pixel or less has no room for a band of its own and only colours the
    // fading edge. A clear fill adds no inner triangles.
    if (border > kHalfPixel) {
        contour(rect, radius, border, segments, ringC_);
        if (fill.a > 0) fan(middle, ringC_, fill);
        band(ringC_, borderColour, ringA_, borderColour);
    } else if (fill.a > 0) {
        fan(middle, ringA_, fill);
    }
    band(ringA_, edge, ringB_, transparent(edge));
}

void ShapeMesh::triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) {
    // Each corner pushed half a pixel in and out from the middle gives the fading edge band.
    const Vec2 middle = (a + b + c) / 3;
    ringA_.clear();
    ringB_.clear();
    for (Vec2 corner : {a, b, c}) {
        const Vec2 out = corner - middle;
        const float length = out.length();
        // Nothing has been added to the mesh yet, so a triangle this small vanishes whole. It also
        // keeps the division below from meeting a zero length.
        if (length <= kHalfPixel) return;
        const Vec2 step = out / length * kHalfPixel;
        ringA_.push_back(corner - step);
        ringB_.push_back(corner + step);
    }
    fan(middle, ringA_, colour);
    band(ringA_, colour, ringB_, transparent(colour));
}

void ShapeMesh::circle(Vec2 centre, float radius, Color colour) {
    if (radius <= 0) return;
    const int n = std::clamp(int(radius), 16, 128);
    ringA_.clear();
    ringB_.clear();
    for (int i = 0; i < n; ++i) {
        const float a = float(i) * 2 * 3.14159265f / float(n);
        const Vec2 dir{std::cos(a), std::sin(a)};
        // For a radius under half a pixel the inner ring collapses onto the centre instead of
        // turning inside out.
        ringA_.push_back(centre + dir * std::max(0.0f, radius - kHalfPixel));
        ringB_.push_back(centre + dir * (radius + kHalfPixel));
    }
    fan(centre, ringA_, colour);
    band(ringA_, colour, ringB_, transparent(colour));
}

}  // namespace pb
