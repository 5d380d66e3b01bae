#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_recipe.h"
#include "engine/render/sprite_recipe_fields.h"
#include "engine/render/sprite_recipe_reader.h"

namespace pb {

// Reads a recipe's list of layers, appending to `out`: a composite shape (star, horns, eyes, burst)
// becomes the primitives it is made of, each remembering `file` and its line.
void readLayers(RecipeFields& f, const Json& list, const char* key, const std::string& file,
                const RecipeLimits& limits, std::vector<RecipeLayer>& out);

}  // namespace pb
