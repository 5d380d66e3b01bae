#pragma once

#include <string>

#include "engine/data/json_reader.h"
#include "engine/render/sprite_recipe.h"

namespace pb {

struct RecipeLimits {
    size_t maxLayers = 512;  // after stars, horns, eyes and bursts are spelled out
    size_t maxStates = 24;
    size_t maxFrames = 32;   // per state
    size_t maxPoints = 64;   // per polygon
    int maxShapeCount = 32;  // horns, eyes, burst dots
};

// The recipe a file is a variant of ("variantOf"), or "" for a recipe of its own.
std::string recipeBase(const JsonDocument& doc);

// Reads the keys of one recipe file over `recipe`: a variant starts from a copy of its base, so it
// changes only what it names ("layers" replaces the layers, "addLayers" appends to them, "colours"
// and "states" replace entries by name). Problems go to `errors`; what was readable is kept.
void readRecipe(const JsonDocument& doc, SpriteRecipe& recipe, ErrorList& errors,
                const RecipeLimits& limits = {});

}  // namespace pb
