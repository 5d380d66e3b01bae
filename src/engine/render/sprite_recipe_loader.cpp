/*
 * Loads the palettes first, then parses each recipe file, and only then merges variants with their
 * bases. That order lets a variant name a base from a file listed later. Each recipe is resolved
 * once: its base is finished and copied, its own keys are read over the copy, and the merged
 * result is checked. A failure stays with the file that has it and with the variants built on it,
 * while other recipes still load.
 */
#include "engine/render/sprite_recipe_loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/data/content_path.h"

namespace pb {

namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Call `add` for each file, then `finish` once, since it moves the recipes out. The palettes and
// limits are held by reference and must outlive the loader.
class FolderLoader {
public:
    FolderLoader(const SpritePalettes& palettes, const JsonLimits& limits)
        : palettes_(palettes), limits_(limits) {}

    void add(std::string name, const std::filesystem::path& file) {
        // A map's entries stay put as others are added, and iterate in name order, which makes the
        // output independent of the order in which the folder is listed.
        Source& s = sources_
                        .emplace(name, Source{ErrorList(displayPath(file)), std::nullopt, SpriteRecipe{},
                                              State::Unread})
                        .first->second;
        s.recipe.name = std::move(name);
        s.recipe.file = displayPath(file);
        auto text = readContentFile(file, limits_.maxBytes, s.errors);
        if (text) s.doc = parseJson(*text, limits_, s.errors);
        // A failed source is skipped by `resolve`, which would otherwise dereference the empty
        // document.
        if (!s.doc) s.state = State::Failed;
    }

    void finish(LoadedRecipes& out, ContentErrors& errors) {
        // Two passes are needed because the second moves recipes away. If "a" is a variant of "b",
        // moving "b" out before "a" was resolved would leave "a" an emptied base to copy.
        for (auto& [name, source] : sources_) resolve(source);
        for (auto& [name, source] : sources_) {
            append(errors, source.errors.take());
            if (source.state == State::Done) out.recipes.push_back(std::move(source.recipe));
        }
    }

private:
    enum class State { Unread, Reading, Done, Failed };
    struct Source {
        ErrorList errors;
        std::optional<JsonDocument> doc;
        SpriteRecipe recipe;
        State state = State::Unread;
    };

    // Depth first: a base is completed before its variant. A source that is already done or failed
    // returns at once, so a base shared by several variants is read and checked a single time.
    void resolve(Source& s) {
        if (s.state != State::Unread) return;
        s.state = State::Reading;
        const size_t before = s.errors.size();
        const std::string base = recipeBase(*s.doc);
        if (!base.empty()) {
            const Json& at = s.doc->root()["variantOf"];
            auto it = sources_.find(base);
            const std::string label = "recipe " + inQuotes(s.recipe.name);
            if (it == sources_.end()) {
                // A source still marked Reading is further up the call chain. With a based on b
                // and b on a, resolving a reaches b, which finds a Reading and fails; a then fails
                // because its base has errors. A recipe that names itself is caught here too.
                s.errors.add(s.doc->line(at), label, "\"variantOf\": there is no recipe " + inQuotes(base));
            } else if (it->second.state == State::Reading) {
                s.errors.add(s.doc->line(at), label,
                             "\"variantOf\": " + inQuotes(base) +
                                 " is, through its own bases, a variant of this recipe");
            } else {
                resolve(it->second);
                if (it->second.state == State::Failed) {
                    s.errors.add(s.doc->line(at), label,
                                 "\"variantOf\": recipe " + inQuotes(base) + " has errors");
                } else {
                    // The copy overwrites the whole recipe, so its own name and file are set
                    // aside. The file must be right before reading, since new layers are stamped
                    // with it.
                    std::string name = std::move(s.recipe.name), file = std::move(s.recipe.file);
                    s.recipe = it->second.recipe;
                    s.recipe.name = std::move(name);
                    s.recipe.file = std::move(file);
                }
            }
        }
        // The steps are chained on the error count: a bad base skips reading, and a bad read skips
        // the check, so one mistake does not set off follow-on messages.
        if (s.errors.size() == before) readRecipe(*s.doc, s.recipe, s.errors);
        if (s.errors.size() == before) checkRecipe(s.recipe, palettes_, s.errors);
        s.state = s.errors.size() == before ? State::Done : State::Failed;
    }

    const SpritePalettes& palettes_;
    const JsonLimits& limits_;
    std::map<std::string, Source> sources_;
};

}  // namespace

LoadedRecipes loadSpriteRecipes(const std::filesystem::path& folder, ContentErrors& errors,
                                const JsonLimits& limits) {
    LoadedRecipes out;
    const auto paletteFile = folder / "palettes.json";
    {
        // Palette errors do not end the load; the recipes are still read, against whatever
        // palettes were taken in.
        ErrorList list(displayPath(paletteFile));
        auto text = readContentFile(paletteFile, limits.maxBytes, list);
        auto doc = text ? parseJson(*text, limits, list) : std::nullopt;
        if (doc) out.palettes.read(*doc, list);
        append(errors, list.take());
    }

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->path().filename() != "palettes.json")
            files.push_back(it->path());
    // A listing that breaks off part way yields no recipes at all, rather than a partial set.
    if (ec) {
        errors.push_back({displayPath(folder), 0, 0, {}, "cannot list the sprite recipes: " + ec.message()});
        return out;
    }
    FolderLoader loader(out.palettes, limits);
    for (const auto& file : files) loader.add(file.stem().string(), file);
    loader.finish(out, errors);
    return out;
}

void checkRecipe(SpriteRecipe& recipe, const SpritePalettes& palettes, ErrorList& errors) {
    const std::string label = "recipe " + inQuotes(recipe.name);
    if (!recipe.palette.empty() && !palettes.has(recipe.palette))
        errors.add(0, label, "there is no palette " + inQuotes(recipe.palette) + " in palettes.json");
    const ColourTable colours(palettes, recipe.palette, recipe.colours);
    const std::string where = recipe.palette.empty()
                                  ? std::string("\"common\"")
                                  : "palette " + inQuotes(recipe.palette) + " or \"common\"";
    auto checkColour = [&](const std::string& colour, int line, const std::string& what) {
        // An empty name means that no colour was given, which is allowed.
        if (colour.empty() || colours.find(colour)) return;
        errors.add(line, label,
                   what + ": no colour " + inQuotes(colour) + " in the recipe's \"colours\", " + where +
                       (colour[0] == '#' ? " (a literal colour is \"#rrggbb\" or \"#rrggbbaa\")" : ""));
    };
    for (const auto& [name, value] : recipe.colours) checkColour(name, 0, "colour " + inQuotes(name));

    std::set<std::string> parts;
    for (const RecipeLayer& layer : recipe.layers) {
        // A layer inherited from the base is named by where it was written.
        const bool own = layer.file == recipe.file;
        // The line number counts in the base's file, not in the one these errors are filed under,
        // so 0 is passed and the real place goes into the text.
        const int line = own ? layer.line : 0;
        const std::string what =
            own ? "layer" : "layer from " + layer.file + ":" + std::to_string(layer.line);
        checkColour(layer.fill, line, what);
        checkColour(layer.gradient, line, what);
        checkColour(layer.outline, line, what);
        if (!layer.part.empty()) parts.insert(layer.part);
    }
    if (recipe.shadow) checkColour("shadow", 0, "\"shadow\"");
    if (recipe.outline) checkColour(recipe.outline->colour, 0, "\"outline\"");
    if (recipe.glow) checkColour(recipe.glow->colour, 0, "\"glow\"");

    for (const RecipeState& state : recipe.states) {
        const std::string stateLabel = "state " + inQuotes(state.name);
        if (!state.sameAs.empty()) {
            const RecipeState* target = recipe.findState(state.sameAs);
            // An alias must lead straight to frames. An alias of an alias is refused, and so is a
            // state that names itself, so following one takes a single step.
            if (!target || !target->sameAs.empty())
                errors.add(0, label,
                           stateLabel + ": " + inQuotes(state.sameAs) + " is not a state with frames");
            continue;
        }
        for (size_t i = 0; i < state.frames.size(); ++i) {
            const FramePose& pose = state.frames[i];
            auto checkPart = [&](const std::string& part) {
                if (!parts.count(part))
                    errors.add(0, label,
                               stateLabel + " frame " + std::to_string(i) + ": no layer has the part " +
                                   inQuotes(part));
            };
            for (const PartPose& p : pose.parts) checkPart(p.part);
            for (const std::string& p : pose.show) checkPart(p);
            for (const std::string& p : pose.hide) checkPart(p);
        }
    }
    // Part pixels round up: 1.2 units at 64 pixels per unit is 76.8, so 77. At that density 8
    // units give exactly 512 and pass.
    const double w = std::ceil(double(recipe.size.x) * recipe.pixelsPerUnit);
    const double h = std::ceil(double(recipe.size.y) * recipe.pixelsPerUnit);
    if (w > kMaxSpritePixels || h > kMaxSpritePixels)
        errors.add(0, label,
                   "the picture would be " + std::to_string(int64_t(std::min(w, 1e9))) + "x" +
                       std::to_string(int64_t(std::min(h, 1e9))) + " pixels, more than " +
                       std::to_string(kMaxSpritePixels) + " a side; lower \"pixelsPerUnit\"");
    // Added to the recipe itself, so variants copied from it later inherit this state.
    if (recipe.states.empty()) recipe.states.push_back(RecipeState{"idle", 1, true, {FramePose{}}, {}});
}

}  // namespace pb
