/*
 * Turns sprite recipes into states that sprites can hold by pointer, and into renderer textures
 * made as late as possible. Adding a recipe records its states and where their frames start.
 * Resolving a name finds a state and queues the recipe's pictures with the bakery, and asking for
 * a texture waits for them and uploads them. An entry with no textures and no batch is not
 * started, one with a batch is under way, and one with textures is done.
 */
#include "engine/render/sprite_library_impl.h"

#include <spdlog/spdlog.h>

#include "engine/render/sprite_rasteriser.h"
#include "engine/render/sprite_recipe_loader.h"

namespace pb {

// With a renderer that draws no pixels, add() fills in the textures itself, so the bakery gets no
// workers.
SpriteLibraryImpl::SpriteLibraryImpl(Renderer& renderer, Options options)
    : renderer_(&renderer), bakery_(std::move(options.cache), renderer.drawsPixels() ? options.workers : 0) {}

SpriteLibraryImpl::SpriteLibraryImpl(Options options)
    : renderer_(nullptr), bakery_(std::move(options.cache), options.workers) {}

ContentErrors SpriteLibraryImpl::load(const std::filesystem::path& folder) {
    ContentErrors errors;
    LoadedRecipes loaded = loadSpriteRecipes(folder, errors);
    for (const ContentError& e : errors) spdlog::error("{}", e.text());
    add(loaded);
    spdlog::info("{} sprite recipes from {}", loaded.recipes.size(), folder.generic_string());
    return errors;
}

void SpriteLibraryImpl::add(const LoadedRecipes& loaded) {
    auto palettes = std::make_shared<const SpritePalettes>(loaded.palettes);
    for (const SpriteRecipe& recipe : loaded.recipes) add(recipe, palettes);
}

void SpriteLibraryImpl::add(const SpriteRecipe& recipe, const SpritePalettes& palettes) {
    add(recipe, std::make_shared<const SpritePalettes>(palettes));
}

// Replacing a recipe reuses its slot in recipes_, so its number stays the same. Clearing the entry
// drops its textures and batch, so the new pictures get made, and the raised generation tells
// holders of states to resolve again.
void SpriteLibraryImpl::add(const SpriteRecipe& recipe, std::shared_ptr<const SpritePalettes> palettes) {
    auto [at, added] = index_.try_emplace(recipe.name, recipes_.size());
    if (added) recipes_.emplace_back();
    const int number = int(at->second);
    Recipe& entry = recipes_[at->second];
    entry = {};
    entry.source =
        std::make_shared<const SpriteBakery::Recipe>(SpriteBakery::Recipe{recipe, std::move(palettes)});
    ++generation_;

    const Vec2 size = recipe.worldSize.value_or(recipe.size);
    int frames = 0;
    // The keys view names inside `recipe`, which outlives this map.
    std::unordered_map<std::string_view, const SpriteState*> made;
    for (const RecipeState& s : recipe.states) {
        if (!s.sameAs.empty()) continue;
        SpriteState& state = states_.emplace_back();
        // Frames of all states lie in one row per recipe: with states of 4 and 3 frames,
        // firstFrame is 0 and then 4, and `frames` ends at 7.
        state = {size, s.fps, s.loop, int(s.frames.size()), number, frames};
        made[s.name] = &state;
        frames += int(s.frames.size());
    }
    // Aliases keep their place among the states and share their target's frames.
    for (const RecipeState& s : recipe.states) {
        auto it = made.find(s.sameAs.empty() ? s.name : s.sameAs);
        // An alias whose target is missing or is itself an alias is left out.
        if (it == made.end()) continue;
        entry.stateNames.push_back(s.name);
        entry.states.push_back(it->second);
    }
    // A renderer that draws no pixels takes numbers alone: there is nothing to make.
    if (renderer_ && !renderer_->drawsPixels()) {
        int width = 0, height = 0;
        recipePixelSize(recipe, width, height);
        for (int i = 0; i < frames; ++i)
            entry.textures.push_back(renderer_->createTexture(width, height, {}));
    }
}

const SpriteState* SpriteLibraryImpl::resolve(std::string_view recipe, std::string_view state) {
    auto it = index_.find(recipe);
    if (it == index_.end()) {
        if (reported_.insert(std::string(recipe)).second) spdlog::warn("no sprite recipe \"{}\"", recipe);
        return nullptr;
    }
    Recipe& entry = recipes_[it->second];
    if (entry.states.empty()) return nullptr;
    // Started before the state is looked up, since one batch covers the whole recipe; the two
    // checks keep later calls from queueing it again.
    if (entry.textures.empty() && !entry.baking) entry.baking = bakery_.start(entry.source);
    if (state.empty()) return entry.states.front();
    for (size_t i = 0; i < entry.states.size(); ++i)
        if (entry.stateNames[i] == state) return entry.states[i];
    std::string key = std::string(recipe) + "/" + std::string(state);
    if (reported_.insert(key).second)
        spdlog::warn("sprite recipe \"{}\" has no state \"{}\"; showing \"{}\"", recipe, state,
                     entry.stateNames.front());
    return entry.states.front();
}

void SpriteLibraryImpl::startOnTheRest() {
    for (Recipe& entry : recipes_)
        if (entry.textures.empty() && !entry.baking && !entry.states.empty())
            entry.baking = bakery_.start(entry.source);
}

void SpriteLibraryImpl::drawAll() {
    if (!renderer_) return;
    for (Recipe& entry : recipes_)
        if (entry.textures.empty() && !entry.states.empty()) upload(entry);
}

void SpriteLibraryImpl::upload(Recipe& entry) {
    if (!entry.baking) entry.baking = bakery_.start(entry.source);
    // The pictures come in the recipe's order without aliases, the same order in which add()
    // counted firstFrame.
    for (const RgbaImage& image : bakery_.take(entry.baking))
        entry.textures.push_back(renderer_->createTexture(image.width, image.height, image.pixels));
    entry.baking.reset();
}

TextureId SpriteLibraryImpl::texture(const SpriteState& state, int index) {
    if (!renderer_ || state.recipe < 0 || size_t(state.recipe) >= recipes_.size() || state.frameCount <= 0)
        return 0;
    Recipe& entry = recipes_[size_t(state.recipe)];
    if (entry.textures.empty()) upload(entry);
    // With firstFrame 4 and frameCount 3, index 7 gives 4 + 1 = 5; a negative index gives the
    // state's first frame.
    const size_t frame = size_t(state.firstFrame + (index < 0 ? 0 : index % state.frameCount));
    return frame < entry.textures.size() ? entry.textures[frame] : 0;
}

}  // namespace pb
