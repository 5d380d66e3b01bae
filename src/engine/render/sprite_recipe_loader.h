#pragma once

#include <filesystem>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/render/sprite_palette.h"
#include "engine/render/sprite_recipe.h"
#include "engine/render/sprite_recipe_reader.h"

namespace pb {

struct LoadedRecipes {
    SpritePalettes palettes;
    std::vector<SpriteRecipe> recipes;  // only those without errors, by name
};

// The largest picture a recipe may ask for, per side.
constexpr int kMaxSpritePixels = 512;

// Reads `folder`/palettes.json and every other *.json file there as the recipe named by the file's
// name. A recipe with any error, or a variant of one, is left out; the errors name file and line.
LoadedRecipes loadSpriteRecipes(const std::filesystem::path& folder, ContentErrors& errors,
                                const JsonLimits& limits = {});

// What needs the whole (merged) recipe: that its colours exist, its poses name parts it has, its state
// aliases lead to real states and its picture is not too large. Adds a neutral "idle" state to a
// recipe with none.
void checkRecipe(SpriteRecipe& recipe, const SpritePalettes& palettes, ErrorList& errors);

}  // namespace pb
