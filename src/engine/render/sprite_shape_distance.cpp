/*
 * Gives the signed distance from a point to a recipe shape, negative inside, and a box that holds
 * the shape. shapeDistance picks a formula by the shape's kind and then applies the optional
 * straight cut to the result, so a cut works alike for every kind. shapeBounds looks at neither
 * the cut nor the arc of a ring, so its box may be larger than what is left of the shape.
 */
#include "engine/render/sprite_shape_distance.h"

#include <algorithm>
#include <cmath>

namespace pb {

namespace {

float ellipseDistance(Vec2 p, Vec2 r) {
    if (r.x == r.y) return p.length() - r.x;
    float k0 = Vec2{p.x / r.x, p.y / r.y}.length();
    float k1 = Vec2{p.x / (r.x * r.x), p.y / (r.y * r.y)}.length();
    // Close to the centre k1 goes to zero and the division below would blow up. The nearest edge
    // there lies about the smaller radius away.
    if (k1 < 1e-8f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

float boxDistance(Vec2 p, Vec2 half, float corner) {
    // Measures against a box shrunk by `corner`; subtracting `corner` at the end grows it back
    // with round corners. With half {4, 3}, corner 1 and p {5, 0}, q is {2, -2} and the result is
    // 2 - 1 = 1.
    Vec2 q{std::abs(p.x) - half.x + corner, std::abs(p.y) - half.y + corner};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.lengthSquared();
    // A segment of no length is treated as the point a, which avoids dividing by zero.
    float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length();
}

// Exact distance to a simple polygon; the sign comes from the crossing count.
float polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = (p - v[0]).lengthSquared();
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = e.lengthSquared();
        Vec2 b = w - e * (len2 > 0 ? std::clamp(dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, b.lengthSquared());
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // An edge crossed by the horizontal line through p flips the sign. One end counts with >=
        // and the other with <, so a corner shared by two edges is not counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float ringDistance(const RecipeShape& s, Vec2 p) {
    const float r = s.radius.x, half = s.width / 2;
    if (s.arcTo - s.arcFrom >= 360) return std::abs(p.length() - r) - half;
    // The angle is moved into one turn starting at arcFrom, so one comparison with arcTo is
    // enough. For an arc from 300 to 400, a point at 20 degrees becomes 380 and lies on the arc.
    float angle = std::atan2(p.y, p.x) / kDegToRad;
    while (angle < s.arcFrom) angle += 360;
    while (angle >= s.arcFrom + 360) angle -= 360;
    if (angle <= s.arcTo) return std::abs(p.length() - r) - half;
    Vec2 a = rotate({r, 0}, s.arcFrom), b = rotate({r, 0}, s.arcTo);
    // Beyond the arc the nearest part is one of its two ends, which makes the ends round.
    return std::min((p - a).length(), (p - b).length()) - half;
}

}  // namespace

float shapeDistance(const RecipeShape& s, Vec2 p) {
    float d = 0;
    switch (s.kind) {
        case RecipeShape::Kind::Circle:
            d = p.length() - s.radius.x;
            break;
        case RecipeShape::Kind::Ellipse:
            d = ellipseDistance(p, s.radius);
            break;
        case RecipeShape::Kind::Box:
            d = boxDistance(p, s.radius, s.corner);
            break;
        case RecipeShape::Kind::Polygon:
            d = polygonDistance(p, s.points);
            break;
        case RecipeShape::Kind::Ring:
            d = ringDistance(s, p);
            break;
        case RecipeShape::Kind::Capsule:
            d = segmentDistance(p, s.points[0], s.points[1]) - s.width / 2;
            break;
    }
    // The larger of two distances is the overlap of two shapes: here the shape and the half-plane
    // where the dot product stays below cut->second.
    if (s.cut) d = std::max(d, dot(p, s.cut->first) - s.cut->second);
    return d;
}

void shapeBounds(const RecipeShape& s, Vec2& low, Vec2& high) {
    switch (s.kind) {
        case RecipeShape::Kind::Circle:
            high = {s.radius.x, s.radius.x};
            break;
        case RecipeShape::Kind::Ellipse:
        case RecipeShape::Kind::Box:
            high = s.radius;
            break;
        case RecipeShape::Kind::Ring:
            high = Vec2{1, 1} * (s.radius.x + s.width / 2);
            break;
        case RecipeShape::Kind::Polygon:
        case RecipeShape::Kind::Capsule: {
            low = high = s.points[0];
            for (Vec2 q : s.points) {
                low = {std::min(low.x, q.x), std::min(low.y, q.y)};
                high = {std::max(high.x, q.x), std::max(high.y, q.y)};
            }
            if (s.kind == RecipeShape::Kind::Capsule) {
                low -= Vec2{1, 1} * (s.width / 2);
                high += Vec2{1, 1} * (s.width / 2);
            }
            return;
        }
    }
    // Only the kinds centred on the origin get here; polygons and capsules have set both corners
    // and returned.
    low = -high;
}

}  // namespace pb
