#pragma once

#include <cstdint>

#include "engine/render/sprite_palette.h"
#include "engine/render/sprite_recipe.h"

namespace pb {

// A fingerprint of everything that decides a recipe's pictures: its shapes, poses and states, the
// colours its names stand for, and the rasteriser's version. Where a layer was written, and the
// recipe's name, are left out: moving a recipe or a line changes no pixel.
uint64_t spriteRecipeHash(const SpriteRecipe& recipe, const ColourTable& colours);

}  // namespace pb
