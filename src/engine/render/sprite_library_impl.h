#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/render/sprite_bakery.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_palette.h"
#include "engine/render/sprite_recipe.h"
#include "engine/render/sprite_recipe_loader.h"

namespace pb {

// The sprite library of a running game: every recipe of content/sprites, its poses made into
// pictures once and handed to the renderer as textures (for a renderer that draws no pixels, only
// numbered). A recipe's pictures are started on when a sprite first finds one of its states, and
// waited for when one is first drawn; recipes nothing shows are never drawn at all.
class SpriteLibraryImpl final : public SpriteLibrary {
public:
    struct Options {
        std::filesystem::path cache;  // where pictures are kept between runs; empty keeps none
        int workers = 0;              // threads making pictures; 0 makes each when it is drawn
    };

    explicit SpriteLibraryImpl(Renderer& renderer) : SpriteLibraryImpl(renderer, Options{}) {}
    SpriteLibraryImpl(Renderer& renderer, Options options);
    // For a renderer that draws pixels and is given later (drawWith), before anything is drawn: a
    // window's library can then be filled, and its scene built, while the renderer is being made.
    explicit SpriteLibraryImpl(Options options);
    void drawWith(Renderer& renderer) { renderer_ = &renderer; }

    // Loads palettes.json and every recipe of `folder`; returns the problems, which are also logged.
    // A recipe with errors is missing afterwards.
    ContentErrors load(const std::filesystem::path& folder);
    // Adds recipes read already (the content's, which the game read to check names against).
    void add(const LoadedRecipes& loaded);
    // Adds (or replaces) a recipe that is already checked.
    void add(const SpriteRecipe& recipe, const SpritePalettes& palettes);

    const SpriteState* resolve(std::string_view recipe, std::string_view state = "") override;
    TextureId texture(const SpriteState& state, int index) override;
    uint32_t generation() const override { return generation_; }

    // Starts on the pictures of every recipe not yet started on, for the workers to make while the
    // game runs: a recipe first shown later (a burst, a new enemy) then need not be drawn that frame.
    void startOnTheRest();
    // Makes and uploads the pictures of every recipe now. Where no worker makes them while the game
    // runs (a browser), a picture first needed mid-fight would hold up that frame; made behind the
    // loading screen, none is.
    void drawAll();

    bool has(std::string_view recipe) const { return index_.find(recipe) != index_.end(); }
    size_t size() const { return index_.size(); }
    // How many recipes' pictures were rasterised, and how many read from the cache, so far.
    int rasterised() const { return bakery_.rasterised(); }
    int cached() const { return bakery_.cached(); }

private:
    struct Recipe {
        std::vector<std::string> stateNames;
        std::vector<const SpriteState*> states;  // in the recipe's order, aliases among them
        std::vector<TextureId> textures;         // every pose of the states that are no alias
        std::shared_ptr<const SpriteBakery::Recipe> source;
        std::shared_ptr<SpriteBakery::Batch> baking;
    };

    void add(const SpriteRecipe& recipe, std::shared_ptr<const SpritePalettes> palettes);
    void upload(Recipe& entry);
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Renderer* renderer_;
    SpriteBakery bakery_;
    std::vector<Recipe> recipes_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
    std::deque<SpriteState> states_;  // stable: sprites keep pointers into it
    std::unordered_set<std::string> reported_;
    uint32_t generation_ = 1;
};

}  // namespace pb
