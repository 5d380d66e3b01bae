#pragma once

#include <filesystem>

#include "engine/data/content_error.h"
#include "engine/data/json_reader.h"
#include "engine/data/name_catalogue.h"

namespace pb {

// Reads the recipes of `folder` (content/sprites) and enters each with its states into `names`, for
// the readers of scenes to check sprite names against without rasterising anything: a headless game
// has no renderer. The recipes' own errors go to `errors`.
void catalogueSprites(const std::filesystem::path& folder, NameCatalogue& names, ContentErrors& errors,
                      const JsonLimits& limits = {});

}  // namespace pb
