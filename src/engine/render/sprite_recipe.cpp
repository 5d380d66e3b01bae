/*
 * Looks up a state by exact name: the first match, else nullptr.
 */
#include "engine/render/sprite_recipe.h"

namespace pb {

const RecipeState* SpriteRecipe::findState(std::string_view state) const {
    for (const RecipeState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

}  // namespace pb
