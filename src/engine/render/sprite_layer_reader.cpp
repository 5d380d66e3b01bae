/*
 * Turns the JSON layers of a recipe into primitive layers. readLayers walks the list and labels
 * each entry; readLayer first fills a base layer with the settings shared by all shapes, then
 * branches on the shape's name to read its own keys. Simple shapes append the base itself, while
 * composite ones append altered copies of it or work out a polygon's points. Problems are reported
 * through the RecipeFields, and a layer that cannot be built is left out while the rest are still
 * read.
 */
#include "engine/render/sprite_layer_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/data/value_reader.h"

namespace pb {

namespace {

// Points of a curved, tapering horn from its base centre, bending outwards by `curve`.
std::vector<Vec2> hornPoints(Vec2 base, float length, float width, float curve, float tilt) {
    // Seven points on the left edge and, without the shared tip, six on the right: 13 in all.
    constexpr int kSteps = 6;
    std::vector<Vec2> left, right;
    for (int k = 0; k <= kSteps; ++k) {
        float s = float(k) / kSteps;
        // `s` runs from 0 at the base to 1 at the tip. The sideways bend grows with its square, so
        // the horn leaves the base straight and curves more towards the tip.
        Vec2 centre = base + rotate({curve * s * s, length * s}, tilt);
        // The derivative of the centre line, made unit length so that the normal offsets by
        // exactly `half`.
        Vec2 tangent = rotate({2 * curve * s, length}, tilt).normalized();
        Vec2 normal{-tangent.y, tangent.x};
        // Half the width at the base, 0 at the tip, where both edges meet.
        float half = width / 2 * (1 - s);
        left.push_back(centre + normal * half);
        right.push_back(centre - normal * half);
    }
    right.pop_back();  // the tip is shared
    std::vector<Vec2> points(left.begin(), left.end());
    // The right edge goes in backwards, so the outline runs up one side and down the other without
    // crossing itself.
    points.insert(points.end(), right.rbegin(), right.rend());
    return points;
}

// Each early return comes before anything is appended, so a rejected layer leaves `out` as it was.
// Optional fields keep the defaults set beforehand when their key is absent.
void readLayer(RecipeFields& f, const Json& layer, const std::string& label, const std::string& file,
               const RecipeLimits& limits, std::vector<RecipeLayer>& out) {
    if (!f.isObject(layer, label, "a layer object")) return;
    std::string shape;
    if (!f.text(layer, "shape", shape, label)) {
        if (!layer.contains("shape")) f.error(layer, label, "a layer needs a \"shape\"");
        return;
    }
    RecipeLayer base;
    base.file = file;
    base.line = f.line(layer);
    base.fill = "body";
    RecipeShape& s = base.shape;
    f.vector(layer, "at", s.at, label);
    f.number(layer, "rotate", s.rotation, label);
    f.numberOrPair(layer, "scale", s.scale, label, RecipeFields::Range::Positive);
    f.text(layer, "fill", base.fill, label);
    f.text(layer, "gradient", base.gradient, label);
    f.text(layer, "outline", base.outline, label);
    // Naming an outline gives it a width; this stands before the width is read so that a width in
    // the recipe wins.
    if (!base.outline.empty()) base.outlineWidth = 0.03f;
    f.number(layer, "outlineWidth", base.outlineWidth, label, RecipeFields::Range::NonNegative);
    f.number(layer, "alpha", base.alpha, label, RecipeFields::Range::Unit);
    f.number(layer, "soft", base.soft, label, RecipeFields::Range::NonNegative);
    f.text(layer, "part", base.part, label);
    f.flag(layer, "hidden", base.hidden, label);
    if (auto it = layer.find("cut"); it != layer.end() && f.isObject(*it, label + " \"cut\"", "an object")) {
        f.checkKeys(*it, {"normal", "offset"}, label + " \"cut\"");
        Vec2 normal{0, 1};
        float offset = 0;
        f.vector(*it, "normal", normal, label + " \"cut\"");
        f.number(*it, "offset", offset, label + " \"cut\"");
        // Tested before normalising, which needs a length to divide by. The stored normal is a
        // unit vector, so the offset is a distance along it.
        if (normal.length() < 1e-4f)
            f.error(*it, label, "\"cut\": the normal may not be [0, 0]");
        else
            s.cut = std::make_pair(normal.normalized(), offset);
    }
    const std::initializer_list<std::string_view> common = {
        "shape",        "at",    "rotate", "scale", "fill",   "gradient", "outline",
        "outlineWidth", "alpha", "soft",   "part",  "hidden", "cut"};
    // Reports keys that are neither common nor the shape's own. Each branch calls it first, so
    // unknown keys are reported even when the layer is then rejected. A new common key must be
    // added to the list above, or every shape will refuse it.
    auto known = [&](std::initializer_list<std::string_view> own) {
        std::vector<std::string_view> all(common);
        all.insert(all.end(), own);
        for (const auto& [key, value] : layer.items())
            if (std::find(all.begin(), all.end(), key) == all.end())
                f.error(value, label, "unknown key " + RecipeFields::inQuotes(key) + " for a " + shape);
    };
    auto need = [&](const char* key) {
        if (layer.contains(key)) return true;
        f.error(layer, label, "a " + shape + " needs " + RecipeFields::inQuotes(key));
        return false;
    };
    const int maxCount = limits.maxShapeCount;

    if (shape == "circle") {
        known({"radius"});
        s.kind = RecipeShape::Kind::Circle;
        // A circle's radius is kept in x alone; the ellipse below fills both.
        if (need("radius") && f.number(layer, "radius", s.radius.x, label, RecipeFields::Range::Positive))
            out.push_back(base);
    } else if (shape == "ellipse") {
        known({"radius"});
        s.kind = RecipeShape::Kind::Ellipse;
        if (need("radius") && f.numberOrPair(layer, "radius", s.radius, label, RecipeFields::Range::Positive))
            out.push_back(base);
    } else if (shape == "rect") {
        known({"size", "corner"});
        s.kind = RecipeShape::Kind::Box;
        Vec2 size;
        if (!need("size") || !f.vector(layer, "size", size, label, RecipeFields::Range::Positive)) return;
        // The box is kept as half extents, so a size of [0.4, 0.2] becomes a radius of (0.2, 0.1).
        s.radius = size / 2;
        f.number(layer, "corner", s.corner, label, RecipeFields::Range::NonNegative);
        // A corner cannot be rounder than half the shorter side: 0.15 on that same box becomes
        // 0.1.
        s.corner = std::min({s.corner, s.radius.x, s.radius.y});
        out.push_back(base);
    } else if (shape == "polygon") {
        known({"points"});
        s.kind = RecipeShape::Kind::Polygon;
        if (!need("points")) return;
        // Indexing a const Json needs the key to exist, which need() has just made sure of.
        const Json& points = layer["points"];
        if (!points.is_array() || points.size() < 3 || points.size() > limits.maxPoints) {
            f.error(points, label,
                    "\"points\": expected a list of 3 to " + std::to_string(limits.maxPoints) +
                        " points [x, y], got " + describeJson(points));
            return;
        }
        for (const Json& p : points) {
            std::string problem;
            auto v = readVec2(p, problem);
            // One bad point drops the whole polygon, as leaving out just that point would draw
            // another shape.
            if (!v) {
                f.error(p, label, "\"points\": " + problem);
                return;
            }
            s.points.push_back(*v);
        }
        out.push_back(base);
    } else if (shape == "star") {
        known({"points", "radius", "inner", "spin"});
        int count = 5;
        float radius = 0, inner = 0, spin = 0;
        f.integer(layer, "points", count, label, 2, maxCount);
        if (!need("radius") || !f.number(layer, "radius", radius, label, RecipeFields::Range::Positive))
            return;
        // Depends on the radius, so it can only be set once that has been read.
        inner = radius * 0.5f;
        f.number(layer, "inner", inner, label, RecipeFields::Range::Positive);
        f.number(layer, "spin", spin, label);
        s.kind = RecipeShape::Kind::Polygon;
        for (int k = 0; k < count * 2; ++k) {
            float r = k % 2 == 0 ? radius : inner;
            // Outer and inner points alternate, starting with an outer one at (0, radius). Five
            // points make ten vertices, 36 degrees apart.
            s.points.push_back(rotate({0, r}, spin + float(k) * 180.0f / float(count)));
        }
        out.push_back(base);
    } else if (shape == "ring") {
        known({"radius", "width", "arc"});
        s.kind = RecipeShape::Kind::Ring;
        if (!need("radius") || !f.number(layer, "radius", s.radius.x, label, RecipeFields::Range::Positive))
            return;
        // A fifth of the radius unless the recipe says otherwise: a radius of 0.5 gives a width of
        // 0.1.
        s.width = s.radius.x * 0.2f;
        f.number(layer, "width", s.width, label, RecipeFields::Range::Positive);
        if (Vec2 arc; f.vector(layer, "arc", arc, label)) {
            // An arc of [90, 90] or [90, 30] drops the layer, so an arc that wraps past the start
            // needs an end above it, as in [300, 400].
            if (arc.y <= arc.x) {
                f.error(layer["arc"], label, "\"arc\": the end must come after the start");
                return;
            }
            s.arcFrom = arc.x;
            s.arcTo = arc.y;
        }
        out.push_back(base);
    } else if (shape == "line") {
        known({"from", "to", "width"});
        s.kind = RecipeShape::Kind::Capsule;
        Vec2 from, to;
        if (!need("from") || !need("to") || !f.vector(layer, "from", from, label) ||
            !f.vector(layer, "to", to, label))
            return;
        s.width = 0.06f;
        f.number(layer, "width", s.width, label, RecipeFields::Range::Positive);
        s.points = {from, to};
        out.push_back(base);
    } else if (shape == "horns") {
        known({"spread", "length", "width", "curve", "count", "fan"});
        int count = 2;
        float spread = 0.2f, length = 0.25f, width = 0.12f, curve = 0.08f, fan = 15;
        f.integer(layer, "count", count, label, 1, maxCount);
        f.number(layer, "spread", spread, label, RecipeFields::Range::NonNegative);
        f.number(layer, "length", length, label, RecipeFields::Range::Positive);
        f.number(layer, "width", width, label, RecipeFields::Range::Positive);
        f.number(layer, "curve", curve, label);
        f.number(layer, "fan", fan, label);
        s.kind = RecipeShape::Kind::Polygon;
        for (int i = 0; i < count; ++i) {
            // Spreads the horns evenly from -1 to 1: three give -1, 0 and 1. A single one would
            // divide by zero, so it is put in the middle, where it gets neither bend nor tilt.
            float t = count == 1 ? 0 : 2 * float(i) / float(count - 1) - 1;
            float side = t < 0 ? -1.0f : 1.0f;
            RecipeLayer horn = base;
            // The outer horns bend and tilt the most, in mirrored directions. With the defaults
            // the two stand at x -0.2 and 0.2, with a curve of -0.08 and 0.08 and a tilt of 15 and
            // -15 degrees.
            horn.shape.points =
                hornPoints({t * spread, 0}, length, width, side * curve * std::abs(t), -t * fan);
            out.push_back(horn);
        }
    } else if (shape == "eyes") {
        known({"spacing", "radius", "pupil", "pupilRadius", "look", "count", "angry", "shine"});
        int count = 2;
        // The recipe may only give pupil radii from 0 up, so -1 means that none was given; 0 is a
        // real value and means eyes without pupils.
        float spacing = 0.2f, angry = 0, pupilRadius = -1;
        Vec2 radius{0.07f, 0.07f}, look{};
        bool shine = true;
        std::string pupil = "pupil";
        f.integer(layer, "count", count, label, 1, maxCount);
        f.number(layer, "spacing", spacing, label, RecipeFields::Range::NonNegative);
        f.numberOrPair(layer, "radius", radius, label, RecipeFields::Range::Positive);
        f.text(layer, "pupil", pupil, label);
        f.number(layer, "pupilRadius", pupilRadius, label, RecipeFields::Range::NonNegative);
        f.vector(layer, "look", look, label);
        f.number(layer, "angry", angry, label);
        f.flag(layer, "shine", shine, label);
        // Follows the narrower radius so that the pupil fits an oval eye: 0.07 gives 0.0385.
        if (pupilRadius < 0) pupilRadius = std::min(radius.x, radius.y) * 0.55f;
        // Asks for the key rather than comparing the fill, so an eye that explicitly names "body"
        // keeps it.
        if (!layer.contains("fill")) base.fill = "eyeWhite";
        s.kind = RecipeShape::Kind::Ellipse;
        for (int i = 0; i < count; ++i) {
            // Centres the row on the layer's own position: two eyes 0.2 apart stand at -0.1 and
            // 0.1, three at -0.2, 0 and 0.2.
            float x = (float(i) - float(count - 1) / 2) * spacing;
            RecipeLayer eye = base;
            eye.shape.at = s.at + Vec2{x, 0};
            eye.shape.radius = radius;
            if (angry != 0) {
                // The lid slopes down towards the middle of the face.
                float slope = count == 1 ? 0 : (x < 0 ? -angry : angry);
                // Replaces a cut given by the layer itself. Opposite slopes on the two sides
                // mirror the lids.
                eye.shape.cut = std::make_pair(rotate({0, 1}, slope), radius.y * 0.35f);
            }
            out.push_back(eye);
            if (pupilRadius <= 0) continue;
            // Copied from the finished eye, so the pupil is cut by the same lid and shares its
            // part, alpha and softness; gradient and outline belong to the eye alone.
            RecipeLayer p = eye;
            p.fill = pupil;
            p.gradient.clear();
            p.outline.clear();
            p.outlineWidth = 0;
            p.shape.kind = RecipeShape::Kind::Circle;
            p.shape.at = eye.shape.at + look;
            p.shape.radius = {pupilRadius, pupilRadius};
            // The offset counts from the shape's own centre, which has moved by `look`. Taking off
            // the part of the move along the normal keeps the lid on one line across eye and
            // pupil: for a normal of (0, 1), an offset of 0.0245 and a look of (0, 0.02), 0.0045
            // is left.
            if (p.shape.cut)
                p.shape.cut->second -= look.x * p.shape.cut->first.x + look.y * p.shape.cut->first.y;
            out.push_back(p);
            if (!shine) continue;
            // Starts from the pupil, so eyes without pupils have no glint either. The cut is
            // dropped, which leaves the glint whole under an angry lid.
            RecipeLayer glint = p;
            glint.fill = "#ffffff";
            glint.shape.at = p.shape.at + Vec2{-0.35f, 0.35f} * pupilRadius;
            glint.shape.radius = Vec2{1, 1} * (pupilRadius * 0.32f);
            glint.shape.cut.reset();
            out.push_back(glint);
        }
    } else if (shape == "burst") {
        known({"count", "radius", "dot", "spin"});
        int count = 8;
        float radius = 0.3f, dot = 0.06f, spin = 0;
        f.integer(layer, "count", count, label, 1, maxCount);
        f.number(layer, "radius", radius, label, RecipeFields::Range::NonNegative);
        f.number(layer, "dot", dot, label, RecipeFields::Range::Positive);
        f.number(layer, "spin", spin, label);
        s.kind = RecipeShape::Kind::Circle;
        for (int k = 0; k < count; ++k) {
            RecipeLayer d = base;
            // Every other dot is smaller and a little further out, so the burst does not look stamped.
            float r = k % 2 == 0 ? dot : dot * 0.7f;
            float distance = k % 2 == 0 ? radius : radius * 1.12f;
            // With the defaults the dots are 45 degrees apart, those of radius 0.06 at a distance
            // of 0.3 and those of 0.042 at 0.336.
            d.shape.at = s.at + rotate({distance, 0}, spin + float(k) * 360.0f / float(count));
            d.shape.radius = {r, r};
            out.push_back(d);
        }
    } else {
        f.error(layer["shape"], label,
                "unknown shape " + RecipeFields::inQuotes(shape) +
                    " (known: circle, ellipse, rect, polygon, star, ring, line, horns, eyes, burst)");
    }
}

}  // namespace

void readLayers(RecipeFields& f, const Json& list, const char* key, const std::string& file,
                const RecipeLimits& limits, std::vector<RecipeLayer>& out) {
    if (!list.is_array()) {
        f.error(list, RecipeFields::inQuotes(key), "expected a list of layers, got " + describeJson(list));
        return;
    }
    // The label, such as key[2], counts from 0 and goes into each message about that layer.
    for (size_t i = 0; i < list.size(); ++i)
        readLayer(f, list[i], std::string(key) + "[" + std::to_string(i) + "]", file, limits, out);
}

}  // namespace pb
