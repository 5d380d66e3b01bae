/*
 * Loads the recipes and enters two kinds of names: the states of each recipe, filed under that
 * recipe's name, and then the list of all recipes.
 */
#include "engine/render/sprite_catalogue.h"

#include "engine/render/sprite_recipe_loader.h"

namespace pb {

LoadedRecipes catalogueSprites(const std::filesystem::path& folder, NameCatalogue& names,
                               ContentErrors& errors, const JsonLimits& limits) {
    LoadedRecipes loaded = loadSpriteRecipes(folder, errors, limits);
    std::vector<std::string> recipes;
    for (const SpriteRecipe& recipe : loaded.recipes) {
        recipes.push_back(recipe.name);
        std::vector<std::string> states;
        // Aliases are entered as well, since a scene may name them like other states.
        for (const RecipeState& state : recipe.states) states.push_back(state.name);
        names.set(NameKind::SpriteState, std::move(states), recipe.name);
    }
    names.set(NameKind::SpriteRecipe, std::move(recipes));
    return loaded;
}

}  // namespace pb
