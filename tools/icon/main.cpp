// pb_icon draws the game's app icon with the sprite rasteriser: a sprite recipe's first idle frame
// centred on a rounded square of the page's background, written as a PNG of the given size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/data/content_error.h"
#include "engine/render/sprite_rasteriser.h"
#include "engine/render/sprite_recipe_loader.h"

namespace {

// The page's dark background and the title's gold, for a launcher's tile.
constexpr uint8_t kBackground[3] = {0x12, 0x14, 0x1f};
constexpr uint8_t kRim[3] = {0xf0, 0xb4, 0x29};

// Straight alpha `over` onto an opaque pixel.
void blend(uint8_t* pixel, const uint8_t* over) {
    const float a = float(over[3]) / 255.0f;
    for (int c = 0; c < 3; ++c)
        pixel[c] = uint8_t(std::lround(float(over[c]) * a + float(pixel[c]) * (1 - a)));
}

// The tile fills the whole square (launchers cut their own shape), with a rim inside the part a
// round mask keeps.
void drawTile(std::vector<uint8_t>& pixels, int size) {
    const float centre = float(size) / 2, rim = float(size) * 0.40f, width = float(size) * 0.02f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &pixels[size_t(y * size + x) * 4];
            std::copy(kBackground, kBackground + 3, p);
            p[3] = 255;
            const float d = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
            const float cover = std::clamp(width / 2 + 0.5f - std::abs(d - rim), 0.0f, 1.0f);
            const uint8_t line[4] = {kRim[0], kRim[1], kRim[2], uint8_t(std::lround(cover * 255))};
            blend(p, line);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pb_icon SPRITE_FOLDER RECIPE SIZE OUT.png\n");
        return 2;
    }
    const std::string recipeName = argv[2], out = argv[4];
    const int size = std::atoi(argv[3]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "pb_icon: size %s is not between 16 and 1024\n", argv[3]);
        return 2;
    }
    pb::ContentErrors errors;
    pb::LoadedRecipes loaded = pb::loadSpriteRecipes(argv[1], errors);
    auto recipe = std::find_if(loaded.recipes.begin(), loaded.recipes.end(),
                               [&](const pb::SpriteRecipe& r) { return r.name == recipeName; });
    if (recipe == loaded.recipes.end()) {
        std::fprintf(stderr, "pb_icon: %s/%s.json is not a usable sprite recipe\n", argv[1],
                     recipeName.c_str());
        return 1;
    }
    // The figure takes the middle 60% of the tile, inside the part every launcher's mask keeps.
    pb::SpriteRecipe figure = *recipe;
    figure.pixelsPerUnit = float(size) * 0.6f / std::max(figure.size.x, figure.size.y);
    const pb::ColourTable colours(loaded.palettes, figure.palette, figure.colours);
    const pb::RgbaImage drawn = pb::rasteriseRecipe(figure, colours, pb::FramePose{});

    std::vector<uint8_t> pixels(size_t(size) * size_t(size) * 4);
    drawTile(pixels, size);
    const int left = (size - drawn.width) / 2, top = (size - drawn.height) / 2;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            const int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
            blend(&pixels[size_t(ty * size + tx) * 4], &drawn.pixels[size_t(y * drawn.width + x) * 4]);
        }

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface && IMG_SavePNG(surface, out.c_str()) == 0;
    if (!written) std::fprintf(stderr, "pb_icon: cannot write %s: %s\n", out.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return written ? 0 : 1;
}
