#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/sprite_palette.h"
#include "engine/render/sprite_recipe.h"

namespace pb {

// Raised whenever a change here changes the pictures a recipe gives: pictures kept from an older
// version are then made again.
constexpr uint32_t kSpriteRasteriserVersion = 1;

// Straight-alpha RGBA pixels, row by row from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Color at(int x, int y) const;
};

// The picture size of a recipe: its size times its pixels per unit, rounded up.
void recipePixelSize(const SpriteRecipe& recipe, int& width, int& height);

// Draws one pose of a recipe. Edges are anti-aliased from each shape's distance field (one exact
// coverage value per pixel instead of supersamples); the figure's outline and glow grow from the
// union of its shapes. Fully transparent pixels carry the colour of their neighbours, so that
// filtered scaling does not darken the edges. Colours the table lacks draw magenta.
RgbaImage rasteriseRecipe(const SpriteRecipe& recipe, const ColourTable& colours, const FramePose& pose);

}  // namespace pb
