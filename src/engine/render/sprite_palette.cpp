/*
 * Stores named colours by palette and resolves the names a recipe draws with. SpritePalettes is
 * filled from a parsed document, and ColourTable then layers one recipe's own names over it.
 * ColourTable keeps a reference to the palettes, so they must outlive it. A name found nowhere
 * comes back as nullopt.
 */
#include "engine/render/sprite_palette.h"

#include "engine/data/value_reader.h"

namespace pb {

// A bad palette or colour is reported and skipped while the rest still load. Reading a second
// document merges into the first, its colours replacing those of the same name.
void SpritePalettes::read(const JsonDocument& doc, ErrorList& errors) {
    const Json& root = doc.root();
    if (!root.is_object()) {
        errors.add(doc.line(root), {}, "expected an object of palettes, got " + describeJson(root));
        return;
    }
    for (const auto& [name, colours] : root.items()) {
        const std::string label = "palette \"" + name + "\"";
        if (!colours.is_object()) {
            errors.add(doc.line(colours), label,
                       "expected an object of colours, got " + describeJson(colours));
            continue;
        }
        auto& palette = palettes_[name];
        for (const auto& [colour, value] : colours.items()) {
            std::string problem;
            if (auto c = readColor(value, problem))
                palette[colour] = *c;
            else
                errors.add(doc.line(value), label, "colour \"" + colour + "\": " + problem);
        }
    }
}

std::optional<Color> SpritePalettes::find(std::string_view palette, std::string_view colour) const {
    auto it = palettes_.find(std::string(palette));
    if (it == palettes_.end()) return std::nullopt;
    auto c = it->second.find(std::string(colour));
    if (c == it->second.end()) return std::nullopt;
    return c->second;
}

ColourTable::ColourTable(const SpritePalettes& palettes, std::string palette,
                         const std::vector<std::pair<std::string, std::string>>& own)
    : palettes_(palettes), palette_(std::move(palette)), own_(own.begin(), own.end()) {}

// The reason a "#" text failed to parse is dropped; the caller just gets nullopt.
std::optional<Color> ColourTable::findBelowOwn(std::string_view colour) const {
    if (!colour.empty() && colour[0] == '#') {
        std::string problem;
        return readColor(Json(std::string(colour)), problem);
    }
    if (auto c = palettes_.find(palette_, colour)) return c;
    return palettes_.find(SpritePalettes::kCommon, colour);
}

// A recipe's own colour may name a palette colour, never another own colour: no chains to follow.
std::optional<Color> ColourTable::find(std::string_view colour) const {
    // With own colours body = "trim" and trim = "#ffffff", "body" gives the palette's "trim", not
    // white.
    auto it = own_.find(std::string(colour));
    return findBelowOwn(it == own_.end() ? colour : std::string_view(it->second));
}

}  // namespace pb
