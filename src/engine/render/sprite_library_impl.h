#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_palette.h"
#include "engine/render/sprite_recipe.h"

namespace pb {

// The sprite library of a running game: every recipe of content/sprites, each pose rasterised once
// and handed to the renderer as a texture (for a renderer that draws no pixels, only numbered).
class SpriteLibraryImpl final : public SpriteLibrary {
public:
    explicit SpriteLibraryImpl(Renderer& renderer) : renderer_(renderer) {}

    // Loads palettes.json and every recipe of `folder`; returns the problems, which are also logged.
    // A recipe with errors is missing afterwards.
    ContentErrors load(const std::filesystem::path& folder);
    // Adds (or replaces) a recipe that is already checked.
    void add(const SpriteRecipe& recipe, const SpritePalettes& palettes);

    std::optional<TextureId> frame(std::string_view recipe, std::string_view state = "",
                                   int index = 0) override;
    int frameCount(std::string_view recipe, std::string_view state = "") override;
    float framesPerSecond(std::string_view recipe, std::string_view state = "") override;
    Vec2 worldSize(std::string_view recipe) override;
    bool loops(std::string_view recipe, std::string_view state = "") override;

    bool has(std::string_view recipe) const { return entries_.find(recipe) != entries_.end(); }
    size_t size() const { return entries_.size(); }

private:
    struct State {
        std::string name;
        float fps = 8;
        bool loop = true;
        std::vector<TextureId> frames;
    };
    struct Entry {
        Vec2 size{1, 1};
        std::vector<State> states;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    const Entry* find(std::string_view recipe);
    // The state asked for; an unknown one falls back to the first state, with one warning.
    const State* find(std::string_view recipe, std::string_view state);

    Renderer& renderer_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::unordered_set<std::string> reported_;
};

}  // namespace pb
