#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/json_reader.h"

namespace pb {

// Named colours per faction, from content/sprites/palettes.json:
//   {"common": {"shadow": "#0b0e14", ...}, "enemy": {"body": "#d8433b", ...}, ...}
// Every recipe sees "common" under its own palette.
class SpritePalettes {
public:
    static constexpr std::string_view kCommon = "common";

    // Adds the palettes of a parsed palettes.json; what is wrong goes to `errors`.
    void read(const JsonDocument& doc, ErrorList& errors);
    bool has(std::string_view palette) const { return palettes_.count(std::string(palette)) > 0; }
    std::optional<Color> find(std::string_view palette, std::string_view colour) const;

private:
    std::unordered_map<std::string, std::unordered_map<std::string, Color>> palettes_;
};

// The colours one recipe draws with: "#rrggbb[aa]", its own names, then its palette, then "common".
class ColourTable {
public:
    ColourTable(const SpritePalettes& palettes, std::string palette,
                const std::vector<std::pair<std::string, std::string>>& own);
    std::optional<Color> find(std::string_view colour) const;

private:
    std::optional<Color> findBelowOwn(std::string_view colour) const;
    const SpritePalettes& palettes_;
    std::string palette_;
    std::unordered_map<std::string, std::string> own_;
};

}  // namespace pb
