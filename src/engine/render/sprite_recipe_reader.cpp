#include "engine/render/sprite_recipe_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/scene/value_reader.h"

namespace pb {

namespace {

enum class Range { Any, Positive, NonNegative, Unit };

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

class RecipeReader {
public:
    RecipeReader(const JsonDocument& doc, ErrorList& errors, const RecipeLimits& limits, std::string file)
        : doc_(doc), errors_(errors), limits_(limits), file_(std::move(file)) {}

    void read(SpriteRecipe& recipe);

private:
    void error(const Json& at, const std::string& label, std::string message) {
        errors_.add(doc_.line(at), label, std::move(message));
    }
    void checkKeys(const Json& object, std::initializer_list<std::string_view> known,
                   const std::string& label);
    bool isObject(const Json& value, const std::string& label, const char* what);

    bool number(const Json& object, const char* key, float& out, const std::string& label,
                Range range = Range::Any);
    bool integer(const Json& object, const char* key, int& out, const std::string& label, int min, int max);
    bool vector(const Json& object, const char* key, Vec2& out, const std::string& label,
                Range range = Range::Any);
    // A number for both axes or [x, y].
    bool numberOrPair(const Json& object, const char* key, Vec2& out, const std::string& label, Range range);
    bool flag(const Json& object, const char* key, bool& out, const std::string& label);
    bool text(const Json& object, const char* key, std::string& out, const std::string& label);
    bool names(const Json& object, const char* key, std::vector<std::string>& out, const std::string& label);

    void readColours(const Json& colours, SpriteRecipe& recipe);
    void readShadow(const Json& value, SpriteRecipe& recipe);
    void readOutline(const Json& value, SpriteRecipe& recipe);
    void readGlow(const Json& value, SpriteRecipe& recipe);
    void readLayers(const Json& list, std::vector<RecipeLayer>& out, const char* key);
    void readLayer(const Json& layer, const std::string& label, std::vector<RecipeLayer>& out);
    void readStates(const Json& states, SpriteRecipe& recipe);
    std::optional<RecipeState> readState(const std::string& name, const Json& value);
    std::optional<FramePose> readFrame(const Json& frame, const std::string& label);

    const JsonDocument& doc_;
    ErrorList& errors_;
    const RecipeLimits& limits_;
    std::string file_;
};

void RecipeReader::checkKeys(const Json& object, std::initializer_list<std::string_view> known,
                             const std::string& label) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        error(value, label, "unknown key " + inQuotes(key) + " (known: " + list + ")");
    }
}

bool RecipeReader::isObject(const Json& value, const std::string& label, const char* what) {
    if (value.is_object()) return true;
    error(value, label, std::string("expected ") + what + ", got " + describeJson(value));
    return false;
}

bool inRange(float x, Range range, std::string& problem) {
    switch (range) {
        case Range::Any:
            return true;
        case Range::Positive:
            if (x > 0) return true;
            problem = "must be above 0";
            return false;
        case Range::NonNegative:
            if (x >= 0) return true;
            problem = "may not be below 0";
            return false;
        case Range::Unit:
            if (x >= 0 && x <= 1) return true;
            problem = "must be from 0 to 1";
            return false;
    }
    return true;
}

bool RecipeReader::number(const Json& object, const char* key, float& out, const std::string& label,
                          Range range) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    auto x = readFloat(*it, problem);
    if (x && inRange(*x, range, problem)) {
        out = *x;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeReader::integer(const Json& object, const char* key, int& out, const std::string& label, int min,
                           int max) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    auto x = readInt(*it, problem);
    if (x && (*x < min || *x > max))
        problem = "must be from " + std::to_string(min) + " to " + std::to_string(max);
    if (x && problem.empty()) {
        out = *x;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeReader::vector(const Json& object, const char* key, Vec2& out, const std::string& label,
                          Range range) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    auto v = readVec2(*it, problem);
    if (v && inRange(v->x, range, problem) && inRange(v->y, range, problem)) {
        out = *v;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeReader::numberOrPair(const Json& object, const char* key, Vec2& out, const std::string& label,
                                Range range) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_number()) {
        float x = 0;
        if (!number(object, key, x, label, range)) return false;
        out = {x, x};
        return true;
    }
    return vector(object, key, out, label, range);
}

bool RecipeReader::flag(const Json& object, const char* key, bool& out, const std::string& label) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    if (auto b = readBool(*it, problem)) {
        out = *b;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeReader::text(const Json& object, const char* key, std::string& out, const std::string& label) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_string() && !it->get_ref<const std::string&>().empty()) {
        out = it->get<std::string>();
        return true;
    }
    error(*it, label, inQuotes(key) + ": expected a name, got " + describeJson(*it));
    return false;
}

bool RecipeReader::names(const Json& object, const char* key, std::vector<std::string>& out,
                         const std::string& label) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    bool ok =
        it->is_array() && std::all_of(it->begin(), it->end(), [](const Json& j) { return j.is_string(); });
    if (!ok) {
        error(*it, label, inQuotes(key) + ": expected a list of part names, got " + describeJson(*it));
        return false;
    }
    out = it->get<std::vector<std::string>>();
    return true;
}

void RecipeReader::read(SpriteRecipe& recipe) {
    const Json& root = doc_.root();
    const std::string label = "recipe " + inQuotes(recipe.name);
    if (!isObject(root, label, "an object")) return;
    checkKeys(root,
              {"variantOf", "size", "worldSize", "pixelsPerUnit", "ground", "facesLeft", "mirror", "palette",
               "colours", "shadow", "outline", "glow", "layers", "addLayers", "states"},
              label);
    if (auto it = root.find("variantOf");
        it != root.end() && (!it->is_string() || it->get_ref<const std::string&>().empty()))
        error(*it, label, "\"variantOf\": expected a recipe name, got " + describeJson(*it));
    vector(root, "size", recipe.size, label, Range::Positive);
    if (Vec2 v; vector(root, "worldSize", v, label, Range::Positive)) recipe.worldSize = v;
    number(root, "pixelsPerUnit", recipe.pixelsPerUnit, label, Range::Positive);
    if (float g = 0; number(root, "ground", g, label)) recipe.ground = g;
    flag(root, "facesLeft", recipe.facesLeft, label);
    flag(root, "mirror", recipe.mirror, label);
    text(root, "palette", recipe.palette, label);
    if (auto it = root.find("colours"); it != root.end()) readColours(*it, recipe);
    if (auto it = root.find("shadow"); it != root.end()) readShadow(*it, recipe);
    if (auto it = root.find("outline"); it != root.end()) readOutline(*it, recipe);
    if (auto it = root.find("glow"); it != root.end()) readGlow(*it, recipe);
    if (auto it = root.find("layers"); it != root.end()) {
        recipe.layers.clear();
        readLayers(*it, recipe.layers, "layers");
    }
    if (auto it = root.find("addLayers"); it != root.end()) readLayers(*it, recipe.layers, "addLayers");
    if (recipe.layers.size() > limits_.maxLayers)
        error(
            root, label,
            std::to_string(recipe.layers.size()) + " layers, more than " + std::to_string(limits_.maxLayers));
    if (auto it = root.find("states"); it != root.end()) readStates(*it, recipe);
}

void RecipeReader::readColours(const Json& colours, SpriteRecipe& recipe) {
    if (!isObject(colours, "\"colours\"", "an object of colour names")) return;
    for (const auto& [name, value] : colours.items()) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            error(value, "\"colours\"",
                  "colour " + inQuotes(name) + ": expected \"#rrggbb\" or a palette colour, got " +
                      describeJson(value));
            continue;
        }
        auto same = [&](const auto& c) { return c.first == name; };
        std::erase_if(recipe.colours, same);
        recipe.colours.emplace_back(name, value.get<std::string>());
    }
}

void RecipeReader::readShadow(const Json& value, SpriteRecipe& recipe) {
    const std::string label = "\"shadow\"";
    if (value.is_boolean()) {
        recipe.shadow = value.get<bool>() ? std::optional<RecipeShadow>(RecipeShadow{}) : std::nullopt;
        return;
    }
    if (!isObject(value, label, "true, false or an object")) return;
    checkKeys(value, {"at", "radius", "alpha"}, label);
    RecipeShadow shadow;
    if (Vec2 v; vector(value, "at", v, label)) shadow.at = v;
    if (Vec2 v; vector(value, "radius", v, label, Range::Positive)) shadow.radius = v;
    number(value, "alpha", shadow.alpha, label, Range::Unit);
    recipe.shadow = shadow;
}

void RecipeReader::readOutline(const Json& value, SpriteRecipe& recipe) {
    const std::string label = "\"outline\"";
    if (value.is_boolean() && !value.get<bool>()) {
        recipe.outline.reset();
        return;
    }
    if (!isObject(value, label, "false or an object")) return;
    checkKeys(value, {"colour", "width"}, label);
    RecipeOutline outline;
    outline.colour = "outline";
    text(value, "colour", outline.colour, label);
    outline.width = 0.04f;
    number(value, "width", outline.width, label, Range::Positive);
    recipe.outline = outline;
}

void RecipeReader::readGlow(const Json& value, SpriteRecipe& recipe) {
    const std::string label = "\"glow\"";
    if (value.is_boolean() && !value.get<bool>()) {
        recipe.glow.reset();
        return;
    }
    if (!isObject(value, label, "false or an object")) return;
    checkKeys(value, {"colour", "radius", "alpha"}, label);
    RecipeGlow glow;
    glow.colour = "glow";
    text(value, "colour", glow.colour, label);
    glow.radius = 0.12f;
    number(value, "radius", glow.radius, label, Range::Positive);
    number(value, "alpha", glow.alpha, label, Range::Unit);
    recipe.glow = glow;
}

void RecipeReader::readLayers(const Json& list, std::vector<RecipeLayer>& out, const char* key) {
    if (!list.is_array()) {
        error(list, inQuotes(key), "expected a list of layers, got " + describeJson(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
        readLayer(list[i], std::string(key) + "[" + std::to_string(i) + "]", out);
}

// Points of a curved, tapering horn from its base centre, bending outwards by `curve`.
std::vector<Vec2> hornPoints(Vec2 base, float length, float width, float curve, float tilt) {
    constexpr int kSteps = 6;
    std::vector<Vec2> left, right;
    for (int k = 0; k <= kSteps; ++k) {
        float s = float(k) / kSteps;
        Vec2 centre = base + rotate({curve * s * s, length * s}, tilt);
        Vec2 tangent = rotate({2 * curve * s, length}, tilt).normalized();
        Vec2 normal{-tangent.y, tangent.x};
        float half = width / 2 * (1 - s);
        left.push_back(centre + normal * half);
        right.push_back(centre - normal * half);
    }
    right.pop_back();  // the tip is shared
    std::vector<Vec2> points(left.begin(), left.end());
    points.insert(points.end(), right.rbegin(), right.rend());
    return points;
}

void RecipeReader::readLayer(const Json& layer, const std::string& label, std::vector<RecipeLayer>& out) {
    if (!isObject(layer, label, "a layer object")) return;
    std::string shape;
    if (!text(layer, "shape", shape, label)) {
        if (!layer.contains("shape")) error(layer, label, "a layer needs a \"shape\"");
        return;
    }
    RecipeLayer base;
    base.file = file_;
    base.line = doc_.line(layer);
    base.fill = "body";
    RecipeShape& s = base.shape;
    vector(layer, "at", s.at, label);
    number(layer, "rotate", s.rotation, label);
    numberOrPair(layer, "scale", s.scale, label, Range::Positive);
    text(layer, "fill", base.fill, label);
    text(layer, "gradient", base.gradient, label);
    text(layer, "outline", base.outline, label);
    if (!base.outline.empty()) base.outlineWidth = 0.03f;
    number(layer, "outlineWidth", base.outlineWidth, label, Range::NonNegative);
    number(layer, "alpha", base.alpha, label, Range::Unit);
    number(layer, "soft", base.soft, label, Range::NonNegative);
    text(layer, "part", base.part, label);
    flag(layer, "hidden", base.hidden, label);
    if (auto it = layer.find("cut"); it != layer.end() && isObject(*it, label + " \"cut\"", "an object")) {
        checkKeys(*it, {"normal", "offset"}, label + " \"cut\"");
        Vec2 normal{0, 1};
        float offset = 0;
        vector(*it, "normal", normal, label + " \"cut\"");
        number(*it, "offset", offset, label + " \"cut\"");
        if (normal.length() < 1e-4f)
            error(*it, label, "\"cut\": the normal may not be [0, 0]");
        else
            s.cut = std::make_pair(normal.normalized(), offset);
    }
    const std::initializer_list<std::string_view> common = {
        "shape",        "at",    "rotate", "scale", "fill",   "gradient", "outline",
        "outlineWidth", "alpha", "soft",   "part",  "hidden", "cut"};
    auto known = [&](std::initializer_list<std::string_view> own) {
        std::vector<std::string_view> all(common);
        all.insert(all.end(), own);
        for (const auto& [key, value] : layer.items())
            if (std::find(all.begin(), all.end(), key) == all.end())
                error(value, label, "unknown key " + inQuotes(key) + " for a " + shape);
    };
    auto need = [&](const char* key) {
        if (layer.contains(key)) return true;
        error(layer, label, "a " + shape + " needs " + inQuotes(key));
        return false;
    };
    const int maxCount = limits_.maxShapeCount;

    if (shape == "circle") {
        known({"radius"});
        s.kind = RecipeShape::Kind::Circle;
        if (need("radius") && number(layer, "radius", s.radius.x, label, Range::Positive))
            out.push_back(base);
    } else if (shape == "ellipse") {
        known({"radius"});
        s.kind = RecipeShape::Kind::Ellipse;
        if (need("radius") && numberOrPair(layer, "radius", s.radius, label, Range::Positive))
            out.push_back(base);
    } else if (shape == "rect") {
        known({"size", "corner"});
        s.kind = RecipeShape::Kind::Box;
        Vec2 size;
        if (!need("size") || !vector(layer, "size", size, label, Range::Positive)) return;
        s.radius = size / 2;
        number(layer, "corner", s.corner, label, Range::NonNegative);
        s.corner = std::min({s.corner, s.radius.x, s.radius.y});
        out.push_back(base);
    } else if (shape == "polygon") {
        known({"points"});
        s.kind = RecipeShape::Kind::Polygon;
        if (!need("points")) return;
        const Json& points = layer["points"];
        if (!points.is_array() || points.size() < 3 || points.size() > limits_.maxPoints) {
            error(points, label,
                  "\"points\": expected a list of 3 to " + std::to_string(limits_.maxPoints) +
                      " points [x, y], got " + describeJson(points));
            return;
        }
        for (const Json& p : points) {
            std::string problem;
            auto v = readVec2(p, problem);
            if (!v) {
                error(p, label, "\"points\": " + problem);
                return;
            }
            s.points.push_back(*v);
        }
        out.push_back(base);
    } else if (shape == "star") {
        known({"points", "radius", "inner", "spin"});
        int count = 5;
        float radius = 0, inner = 0, spin = 0;
        integer(layer, "points", count, label, 2, maxCount);
        if (!need("radius") || !number(layer, "radius", radius, label, Range::Positive)) return;
        inner = radius * 0.5f;
        number(layer, "inner", inner, label, Range::Positive);
        number(layer, "spin", spin, label);
        s.kind = RecipeShape::Kind::Polygon;
        for (int k = 0; k < count * 2; ++k) {
            float r = k % 2 == 0 ? radius : inner;
            s.points.push_back(rotate({0, r}, spin + float(k) * 180.0f / float(count)));
        }
        out.push_back(base);
    } else if (shape == "ring") {
        known({"radius", "width", "arc"});
        s.kind = RecipeShape::Kind::Ring;
        if (!need("radius") || !number(layer, "radius", s.radius.x, label, Range::Positive)) return;
        s.width = s.radius.x * 0.2f;
        number(layer, "width", s.width, label, Range::Positive);
        if (Vec2 arc; vector(layer, "arc", arc, label)) {
            if (arc.y <= arc.x) {
                error(layer["arc"], label, "\"arc\": the end must come after the start");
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
        if (!need("from") || !need("to") || !vector(layer, "from", from, label) ||
            !vector(layer, "to", to, label))
            return;
        s.width = 0.06f;
        number(layer, "width", s.width, label, Range::Positive);
        s.points = {from, to};
        out.push_back(base);
    } else if (shape == "horns") {
        known({"spread", "length", "width", "curve", "count", "fan"});
        int count = 2;
        float spread = 0.2f, length = 0.25f, width = 0.12f, curve = 0.08f, fan = 15;
        integer(layer, "count", count, label, 1, maxCount);
        number(layer, "spread", spread, label, Range::NonNegative);
        number(layer, "length", length, label, Range::Positive);
        number(layer, "width", width, label, Range::Positive);
        number(layer, "curve", curve, label);
        number(layer, "fan", fan, label);
        s.kind = RecipeShape::Kind::Polygon;
        for (int i = 0; i < count; ++i) {
            float t = count == 1 ? 0 : 2 * float(i) / float(count - 1) - 1;
            float side = t < 0 ? -1.0f : 1.0f;
            RecipeLayer horn = base;
            horn.shape.points =
                hornPoints({t * spread, 0}, length, width, side * curve * std::abs(t), -t * fan);
            out.push_back(horn);
        }
    } else if (shape == "eyes") {
        known({"spacing", "radius", "pupil", "pupilRadius", "look", "count", "angry", "shine"});
        int count = 2;
        float spacing = 0.2f, angry = 0, pupilRadius = -1;
        Vec2 radius{0.07f, 0.07f}, look{};
        bool shine = true;
        std::string pupil = "pupil";
        integer(layer, "count", count, label, 1, maxCount);
        number(layer, "spacing", spacing, label, Range::NonNegative);
        numberOrPair(layer, "radius", radius, label, Range::Positive);
        text(layer, "pupil", pupil, label);
        number(layer, "pupilRadius", pupilRadius, label, Range::NonNegative);
        vector(layer, "look", look, label);
        number(layer, "angry", angry, label);
        flag(layer, "shine", shine, label);
        if (pupilRadius < 0) pupilRadius = std::min(radius.x, radius.y) * 0.55f;
        if (!layer.contains("fill")) base.fill = "eyeWhite";
        s.kind = RecipeShape::Kind::Ellipse;
        for (int i = 0; i < count; ++i) {
            float x = (float(i) - float(count - 1) / 2) * spacing;
            RecipeLayer eye = base;
            eye.shape.at = s.at + Vec2{x, 0};
            eye.shape.radius = radius;
            if (angry != 0) {
                // The lid slopes down towards the middle of the face.
                float slope = count == 1 ? 0 : (x < 0 ? -angry : angry);
                eye.shape.cut = std::make_pair(rotate({0, 1}, slope), radius.y * 0.35f);
            }
            out.push_back(eye);
            if (pupilRadius <= 0) continue;
            RecipeLayer p = eye;
            p.fill = pupil;
            p.gradient.clear();
            p.outline.clear();
            p.outlineWidth = 0;
            p.shape.kind = RecipeShape::Kind::Circle;
            p.shape.at = eye.shape.at + look;
            p.shape.radius = {pupilRadius, pupilRadius};
            if (p.shape.cut)
                p.shape.cut->second -= look.x * p.shape.cut->first.x + look.y * p.shape.cut->first.y;
            out.push_back(p);
            if (!shine) continue;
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
        integer(layer, "count", count, label, 1, maxCount);
        number(layer, "radius", radius, label, Range::NonNegative);
        number(layer, "dot", dot, label, Range::Positive);
        number(layer, "spin", spin, label);
        s.kind = RecipeShape::Kind::Circle;
        for (int k = 0; k < count; ++k) {
            RecipeLayer d = base;
            // Every other dot is smaller and a little further out, so the burst does not look stamped.
            float r = k % 2 == 0 ? dot : dot * 0.7f;
            float distance = k % 2 == 0 ? radius : radius * 1.12f;
            d.shape.at = s.at + rotate({distance, 0}, spin + float(k) * 360.0f / float(count));
            d.shape.radius = {r, r};
            out.push_back(d);
        }
    } else {
        error(layer["shape"], label,
              "unknown shape " + inQuotes(shape) +
                  " (known: circle, ellipse, rect, polygon, star, ring, line, horns, eyes, burst)");
    }
}

void RecipeReader::readStates(const Json& states, SpriteRecipe& recipe) {
    if (!isObject(states, "\"states\"", "an object of animation states")) return;
    for (const auto& [name, value] : states.items()) {
        auto state = readState(name, value);
        if (!state) continue;
        auto it = std::find_if(recipe.states.begin(), recipe.states.end(),
                               [&](const RecipeState& s) { return s.name == name; });
        if (it != recipe.states.end())
            *it = std::move(*state);
        else
            recipe.states.push_back(std::move(*state));
    }
    if (recipe.states.size() > limits_.maxStates)
        error(
            states, "\"states\"",
            std::to_string(recipe.states.size()) + " states, more than " + std::to_string(limits_.maxStates));
}

std::optional<RecipeState> RecipeReader::readState(const std::string& name, const Json& value) {
    const std::string label = "state " + inQuotes(name);
    RecipeState state;
    state.name = name;
    if (value.is_string()) {
        state.sameAs = value.get<std::string>();
        return state;
    }
    if (!isObject(value, label, "an object or the name of another state")) return std::nullopt;
    checkKeys(value, {"fps", "loop", "frames"}, label);
    number(value, "fps", state.fps, label, Range::Positive);
    flag(value, "loop", state.loop, label);
    auto frames = value.find("frames");
    if (frames == value.end()) {
        state.frames.emplace_back();
        return state;
    }
    if (!frames->is_array() || frames->empty() || frames->size() > limits_.maxFrames) {
        error(*frames, label,
              "\"frames\": expected a list of 1 to " + std::to_string(limits_.maxFrames) + " frames, got " +
                  describeJson(*frames));
        return std::nullopt;
    }
    for (size_t i = 0; i < frames->size(); ++i) {
        auto frame = readFrame((*frames)[i], label + " frame " + std::to_string(i));
        if (!frame) return std::nullopt;
        state.frames.push_back(std::move(*frame));
    }
    return state;
}

std::optional<FramePose> RecipeReader::readFrame(const Json& frame, const std::string& label) {
    if (!isObject(frame, label, "a frame object")) return std::nullopt;
    const size_t before = errors_.size();
    checkKeys(frame,
              {"bob", "offset", "recoil", "squash", "rotate", "pivot", "scale", "flash", "alpha", "glow",
               "parts", "show", "hide"},
              label);
    FramePose pose;
    float bob = 0;
    number(frame, "bob", bob, label);
    vector(frame, "offset", pose.offset, label);
    pose.offset.y += bob;
    number(frame, "recoil", pose.recoil, label);
    number(frame, "squash", pose.squash, label);
    number(frame, "rotate", pose.rotation, label);
    if (Vec2 p; vector(frame, "pivot", p, label)) pose.pivot = p;
    numberOrPair(frame, "scale", pose.scale, label, Range::Positive);
    number(frame, "flash", pose.flash, label, Range::Unit);
    number(frame, "alpha", pose.alpha, label, Range::Unit);
    number(frame, "glow", pose.glow, label, Range::NonNegative);
    names(frame, "show", pose.show, label);
    names(frame, "hide", pose.hide, label);
    if (auto parts = frame.find("parts");
        parts != frame.end() && isObject(*parts, label, "an object of parts")) {
        for (const auto& [part, value] : parts->items()) {
            const std::string partLabel = label + " part " + inQuotes(part);
            if (!isObject(value, partLabel, "an object")) continue;
            checkKeys(value, {"offset", "rotate", "scale", "pivot"}, partLabel);
            PartPose p;
            p.part = part;
            vector(value, "offset", p.offset, partLabel);
            number(value, "rotate", p.rotation, partLabel);
            numberOrPair(value, "scale", p.scale, partLabel, Range::Positive);
            vector(value, "pivot", p.pivot, partLabel);
            pose.parts.push_back(std::move(p));
        }
    }
    if (std::abs(pose.squash) >= 0.9f) error(frame, label, "\"squash\" must be between -0.9 and 0.9");
    if (errors_.size() != before) return std::nullopt;
    return pose;
}

}  // namespace

std::string recipeBase(const JsonDocument& doc) {
    if (!doc.root().is_object()) return {};
    auto it = doc.root().find("variantOf");
    return it != doc.root().end() && it->is_string() ? it->get<std::string>() : std::string();
}

void readRecipe(const JsonDocument& doc, SpriteRecipe& recipe, ErrorList& errors,
                const RecipeLimits& limits) {
    RecipeReader(doc, errors, limits, recipe.file).read(recipe);
}

}  // namespace pb
