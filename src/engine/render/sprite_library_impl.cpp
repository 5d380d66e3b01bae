#include "engine/render/sprite_library_impl.h"

#include <spdlog/spdlog.h>

#include "engine/render/sprite_rasteriser.h"
#include "engine/render/sprite_recipe_loader.h"

namespace pb {

ContentErrors SpriteLibraryImpl::load(const std::filesystem::path& folder) {
    ContentErrors errors;
    LoadedRecipes loaded = loadSpriteRecipes(folder, errors);
    for (const ContentError& e : errors) spdlog::error("{}", e.text());
    for (const SpriteRecipe& recipe : loaded.recipes) add(recipe, loaded.palettes);
    spdlog::info("{} sprite recipes from {}", loaded.recipes.size(), folder.generic_string());
    return errors;
}

void SpriteLibraryImpl::add(const SpriteRecipe& recipe, const SpritePalettes& palettes) {
    const ColourTable colours(palettes, recipe.palette, recipe.colours);
    Entry entry;
    entry.size = recipe.worldSize.value_or(recipe.size);
    for (const RecipeState& s : recipe.states) {
        if (!s.sameAs.empty()) continue;
        State state{s.name, s.fps, s.loop, {}};
        for (const FramePose& pose : s.frames) {
            if (!renderer_.drawsPixels()) {
                int width = 0, height = 0;
                recipePixelSize(recipe, width, height);
                state.frames.push_back(renderer_.createTexture(width, height, {}));
                continue;
            }
            RgbaImage image = rasteriseRecipe(recipe, colours, pose);
            state.frames.push_back(renderer_.createTexture(image.width, image.height, image.pixels));
        }
        entry.states.push_back(std::move(state));
    }
    // Aliases keep their place among the states and share their target's textures.
    std::vector<State> ordered;
    for (const RecipeState& s : recipe.states) {
        const std::string& source = s.sameAs.empty() ? s.name : s.sameAs;
        for (const State& built : entry.states)
            if (built.name == source) {
                ordered.push_back(built);
                ordered.back().name = s.name;
            }
    }
    entry.states = std::move(ordered);
    entries_.insert_or_assign(recipe.name, std::move(entry));
}

const SpriteLibraryImpl::Entry* SpriteLibraryImpl::find(std::string_view recipe) {
    auto it = entries_.find(recipe);
    if (it != entries_.end()) return &it->second;
    if (reported_.insert(std::string(recipe)).second) spdlog::warn("no sprite recipe \"{}\"", recipe);
    return nullptr;
}

const SpriteLibraryImpl::State* SpriteLibraryImpl::find(std::string_view recipe, std::string_view state) {
    const Entry* entry = find(recipe);
    if (!entry || entry->states.empty()) return nullptr;
    if (state.empty()) return &entry->states.front();
    for (const State& s : entry->states)
        if (s.name == state) return &s;
    std::string key = std::string(recipe) + "/" + std::string(state);
    if (reported_.insert(key).second)
        spdlog::warn("sprite recipe \"{}\" has no state \"{}\"; showing \"{}\"", recipe, state,
                     entry->states.front().name);
    return &entry->states.front();
}

std::optional<TextureId> SpriteLibraryImpl::frame(std::string_view recipe, std::string_view state,
                                                  int index) {
    const State* s = find(recipe, state);
    if (!s || s->frames.empty()) return std::nullopt;
    const int count = int(s->frames.size());
    return s->frames[size_t(index < 0 ? 0 : index % count)];
}

int SpriteLibraryImpl::frameCount(std::string_view recipe, std::string_view state) {
    const State* s = find(recipe, state);
    return s ? int(s->frames.size()) : 0;
}

float SpriteLibraryImpl::framesPerSecond(std::string_view recipe, std::string_view state) {
    const State* s = find(recipe, state);
    return s ? s->fps : 0;
}

bool SpriteLibraryImpl::loops(std::string_view recipe, std::string_view state) {
    const State* s = find(recipe, state);
    return !s || s->loop;
}

Vec2 SpriteLibraryImpl::worldSize(std::string_view recipe) {
    const Entry* e = find(recipe);
    return e ? e->size : Vec2{1, 1};
}

}  // namespace pb
