/*
 * Turns the JSON of one recipe file into changes on a recipe that may already hold its base's
 * values. The top-level read visits the known keys in turn; simple values are written straight
 * over the old ones, while colours, effects, layers and states have their own merge rules.
 * Problems are added to the error list and reading goes on where it can, so one pass reports many
 * of them. The caller has to compare error counts to learn whether the result is usable.
 */
#include "engine/render/sprite_recipe_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/data/value_reader.h"
#include "engine/render/sprite_layer_reader.h"
#include "engine/render/sprite_recipe_fields.h"

namespace pb {

namespace {

using Range = RecipeFields::Range;

// Inherits the typed key readers privately, and hands itself to `readLayers` so that layers report
// through the same error list. It keeps its own reference to the document because the base class's
// is private.
class RecipeReader : RecipeFields {
public:
    RecipeReader(const JsonDocument& doc, ErrorList& errors, const RecipeLimits& limits, std::string file)
        : RecipeFields(doc, errors), doc_(doc), limits_(limits), file_(std::move(file)) {}

    void read(SpriteRecipe& recipe);

private:
    void readColours(const Json& colours, SpriteRecipe& recipe);
    void readShadow(const Json& value, SpriteRecipe& recipe);
    void readOutline(const Json& value, SpriteRecipe& recipe);
    void readGlow(const Json& value, SpriteRecipe& recipe);
    void readStates(const Json& states, SpriteRecipe& recipe);
    std::optional<RecipeState> readState(const std::string& name, const Json& value);
    std::optional<FramePose> readFrame(const Json& frame, const std::string& label);

    const JsonDocument& doc_;
    const RecipeLimits& limits_;
    std::string file_;
};

void RecipeReader::read(SpriteRecipe& recipe) {
    const Json& root = doc_.root();
    const std::string label = "recipe " + inQuotes(recipe.name);
    if (!isObject(root, label, "an object")) return;
    checkKeys(root,
              {"variantOf", "size", "worldSize", "pixelsPerUnit", "ground", "facesLeft", "mirror", "palette",
               "colours", "shadow", "outline", "glow", "layers", "addLayers", "states"},
              label);
    // `recipeBase` answers "" for such a value, so the recipe is first treated as having no base;
    // the mistake is reported here.
    if (auto it = root.find("variantOf");
        it != root.end() && (!it->is_string() || it->get_ref<const std::string&>().empty()))
        error(*it, label, "\"variantOf\": expected a recipe name, got " + describeJson(*it));
    vector(root, "size", recipe.size, label, Range::Positive);
    // Read into a local first and stored only on success, so a missing or bad key keeps the
    // inherited value.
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
        // Inherited layers are dropped even if the new list turns out to have errors. "addLayers"
        // comes afterwards, so a file with both keys gets its own layers followed by the added
        // ones.
        recipe.layers.clear();
        readLayers(*this, *it, "layers", file_, limits_, recipe.layers);
    }
    if (auto it = root.find("addLayers"); it != root.end())
        readLayers(*this, *it, "addLayers", file_, limits_, recipe.layers);
    // Counts the merged list: under the default limit of 512, a base with 500 layers and a variant
    // adding 20 is refused.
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
        auto same = [&key = name](const auto& c) { return c.first == key; };
        // The old entry goes before the new one is appended, so a name occurs once and a redefined
        // colour moves to the end.
        std::erase_if(recipe.colours, same);
        recipe.colours.emplace_back(name, value.get<std::string>());
    }
}

// `true` gives the default shadow and `false` removes an inherited one. An object starts from the
// defaults, not from the base's shadow: a variant giving only "alpha" does not keep the base's
// "at" and "radius".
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
    // Only `false` has a meaning as a boolean here; `true` falls through and is reported as not
    // being an object.
    if (value.is_boolean() && !value.get<bool>()) {
        recipe.outline.reset();
        return;
    }
    if (!isObject(value, label, "false or an object")) return;
    checkKeys(value, {"colour", "width"}, label);
    RecipeOutline outline;
    // A colour name, not a value: the recipe's own colours or its palette can define "outline"
    // without the recipe giving a "colour" key.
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
    // Built afresh like the outline, so keys left out take these defaults and not the base's
    // values.
    RecipeGlow glow;
    glow.colour = "glow";
    text(value, "colour", glow.colour, label);
    glow.radius = 0.12f;
    number(value, "radius", glow.radius, label, Range::Positive);
    number(value, "alpha", glow.alpha, label, Range::Unit);
    recipe.glow = glow;
}

void RecipeReader::readStates(const Json& states, SpriteRecipe& recipe) {
    if (!isObject(states, "\"states\"", "an object of animation states")) return;
    for (const auto& [name, value] : states.items()) {
        auto state = readState(name, value);
        if (!state) continue;
        // A redefined state keeps its place in the list and a new one goes last. Position matters
        // because the first state is the one shown when no state is named.
        auto it = std::find_if(recipe.states.begin(), recipe.states.end(),
                               [&key = name](const RecipeState& s) { return s.name == key; });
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

// Builds the state from nothing, so a variant that gives only "fps" for an inherited state loses
// that state's frames and gets a single neutral one. An empty result means the value, its frame
// list or one of its frames was unusable; a bad "fps" is reported but the state is still returned.
std::optional<RecipeState> RecipeReader::readState(const std::string& name, const Json& value) {
    const std::string label = "state " + inQuotes(name);
    RecipeState state;
    state.name = name;
    if (value.is_string()) {
        // The target is not looked up yet, since it may be read later; `checkRecipe` does that on
        // the merged recipe.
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
    // The array test has to come first, as the size tests mean something only for a list.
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

// Reads the whole frame before judging it, so several mistakes in one frame are reported together.
// Any error added since `before` then rejects the frame.
std::optional<FramePose> RecipeReader::readFrame(const Json& frame, const std::string& label) {
    if (!isObject(frame, label, "a frame object")) return std::nullopt;
    const size_t before = errorCount();
    checkKeys(frame,
              {"bob", "offset", "recoil", "squash", "rotate", "pivot", "scale", "flash", "alpha", "glow",
               "parts", "show", "hide"},
              label);
    FramePose pose;
    float bob = 0;
    number(frame, "bob", bob, label);
    vector(frame, "offset", pose.offset, label);
    // Must follow the read of "offset", which replaces the vector: offset [0.1, 0.2] with bob 0.05
    // ends as y 0.25.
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
            // Moves on to report the other parts too; the error just added still makes the frame
            // fail at the end.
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
    // The bounds themselves are refused: 0.89 passes, 0.9 does not.
    if (std::abs(pose.squash) >= 0.9f) error(frame, label, "\"squash\" must be between -0.9 and 0.9");
    if (errorCount() != before) return std::nullopt;
    return pose;
}

}  // namespace

// Runs before `readRecipe` has examined the document, so it must cope with a root that is not an
// object.
std::string recipeBase(const JsonDocument& doc) {
    if (!doc.root().is_object()) return {};
    auto it = doc.root().find("variantOf");
    return it != doc.root().end() && it->is_string() ? it->get<std::string>() : std::string();
}

void readRecipe(const JsonDocument& doc, SpriteRecipe& recipe, ErrorList& errors,
                const RecipeLimits& limits) {
    // `recipe.file` must already be set, since the layers read here are marked with it.
    RecipeReader(doc, errors, limits, recipe.file).read(recipe);
}

}  // namespace pb
