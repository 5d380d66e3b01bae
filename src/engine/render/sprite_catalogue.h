#pragma once

#include <filesystem>

#include "engine/data/content_error.h"
#include "engine/data/json_reader.h"
#include "engine/data/name_catalogue.h"
#include "engine/render/sprite_recipe_loader.h"

namespace pb {

// Reads the recipes of `folder` (content/sprites) and enters each with its states into `names`, for
// the readers of scenes to check sprite names against without rasterising anything: a headless game
// has no renderer. The recipes' own errors go to `errors`. Returns the recipes, for a window's
// library to take rather than read them again.
LoadedRecipes catalogueSprites(const std::filesystem::path& folder, NameCatalogue& names,
                               ContentErrors& errors, const JsonLimits& limits = {});

}  // namespace pb
