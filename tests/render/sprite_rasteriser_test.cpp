/*
 * Checks the pixels drawn from a recipe and a pose, first on one small picture with a disc and a
 * hidden box, then on the recipes in the content folder. The small one is read from JSON text,
 * drawn in several poses and sampled at points worked out from its size and scale. The shipped
 * ones have to load without errors and leave enough visible pixels in their frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_rasteriser.h"
#include "engine/render/sprite_recipe_loader.h"

namespace pb {
namespace {

constexpr const char* kPalettes = R"({ "common": { "shadow": "#000000" }, "enemy": { "body": "#d8433b" } })";

// The colour table is made anew for each draw, so a test may change the recipe between draws, as
// the mirror check does.
struct Drawn {
    SpriteRecipe recipe;
    SpritePalettes palettes;
    RgbaImage draw(const FramePose& pose = {}) const {
        return rasteriseRecipe(recipe, ColourTable(palettes, recipe.palette, recipe.colours), pose);
    }
};

Drawn read(const std::string& text) {
    Drawn d;
    ErrorList errors("test.json");
    d.palettes.read(*parseJson(kPalettes, {}, errors), errors);
    d.recipe.name = "test";
    readRecipe(*parseJson(text, {}, errors), d.recipe, errors);
    checkRecipe(d.recipe, d.palettes, errors);
    EXPECT_EQ(errors.size(), 0u);
    return d;
}

// A difference of 0.01 is about 2.5 steps of an 8-bit channel, which leaves room for rounding.
bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
           std::abs(a.a - b.a) < 0.01f;
}

// A red disc on the left half of a 1 x 0.5 picture, a white box hidden until a pose shows it.
constexpr const char* kDisc = R"({
  "size": [1, 0.5], "pixelsPerUnit": 40, "palette": "enemy",
  "layers": [
    { "shape": "circle", "at": [-0.25, 0], "radius": 0.2 },
    { "shape": "rect", "at": [0.25, 0], "size": [0.2, 0.2], "fill": "#ffffff", "hidden": true, "part": "badge" }
  ] })";

TEST(SpriteRasteriserTest, AShapeFillsWithItsPaletteColourAndFadesAtItsEdge) {
    const RgbaImage image = read(kDisc).draw();
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 20);
    const Color red{0xd8 / 255.0f, 0x43 / 255.0f, 0x3b / 255.0f, 1};
    // At 40 pixels a unit the disc is centred on column (0.5 - 0.25) * 40 = 10, and the box on
    // (0.5 + 0.25) * 40 = 30.
    EXPECT_TRUE(near(image.at(10, 10), red));
    EXPECT_EQ(image.at(0, 0).a, 0);
    EXPECT_EQ(image.at(30, 10).a, 0);  // the hidden box
    // Counts partly covered pixels; a disc with a hard edge would have none.
    int edge = 0;
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y)
            if (float a = image.at(x, y).a; a > 0.05f && a < 0.95f) ++edge;
    EXPECT_GT(edge, 10);
}

TEST(SpriteRasteriserTest, PosesShowPartsFlashAndTheMirrorFlips) {
    Drawn disc = read(kDisc);
    FramePose pose;
    pose.show = {"badge"};
    EXPECT_TRUE(near(disc.draw(pose).at(30, 10), Color{1, 1, 1, 1}));

    pose.flash = 1;
    EXPECT_TRUE(near(disc.draw(pose).at(10, 10), Color{1, 1, 1, 1}));

    FramePose moved;
    // Half a unit is 20 pixels, which takes the disc from column 10 to 30. The box stays hidden in
    // this pose, so what is opaque there is the disc.
    moved.offset = {0.5f, 0};
    EXPECT_EQ(disc.draw(moved).at(10, 10).a, 0);
    EXPECT_GT(disc.draw(moved).at(30, 10).a, 0.99f);

    disc.recipe.mirror = true;
    const RgbaImage mirrored = disc.draw();
    EXPECT_EQ(mirrored.at(10, 10).a, 0);
    // In a picture 40 wide, column x mirrors to 39 - x, so 10 lands on 29.
    EXPECT_GT(mirrored.at(29, 10).a, 0.99f);
}

TEST(SpriteRasteriserTest, EveryShippedRecipeLoadsAndEveryFrameShowsSomething) {
    ContentErrors errors;
    LoadedRecipes loaded = loadSpriteRecipes(PB_SOURCE_DIR "/content/sprites", errors);
    for (const ContentError& e : errors) ADD_FAILURE() << e.text();
    for (const char* needed : {"player", "imp", "imp_ally", "clown", "clown_ally", "boss_imp", "robot",
                               "power_pack", "player_bullet", "enemy_bullet", "heal_pickup", "floor", "wall"})
        EXPECT_TRUE(std::any_of(loaded.recipes.begin(), loaded.recipes.end(), [&](const SpriteRecipe& r) {
            return r.name == needed;
        })) << needed;
    for (const SpriteRecipe& recipe : loaded.recipes) {
        const ColourTable colours(loaded.palettes, recipe.palette, recipe.colours);
        for (const RecipeState& state : recipe.states)
            for (size_t i = 0; i < state.frames.size(); ++i) {
                const RgbaImage image = rasteriseRecipe(recipe, colours, state.frames[i]);
                // The last frame of a fade-out may be empty; the others must show the figure.
                if (state.frames[i].alpha == 0) continue;
                int opaque = 0;
                // Each pixel is four bytes with alpha last, at 3, 7, 11 and so on; an alpha of 8
                // or less is too faint to count.
                for (size_t p = 3; p < image.pixels.size(); p += 4) opaque += image.pixels[p] > 8;
                EXPECT_GT(opaque, 20) << recipe.name << " " << state.name << " frame " << i;
            }
    }
}

}  // namespace
}  // namespace pb
