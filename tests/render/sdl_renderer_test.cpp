/*
 * Draws real frames through SDL into a window and judges them by the picture that screenshot()
 * writes, read back with SDL_image and sampled at chosen points. Each test gets a window and a
 * renderer on an X display, and is skipped where no display can be opened. The tests also cover
 * which SDL backend is picked and what is logged when the picture cannot be saved.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <set>

#include "engine/core/log.h"
#include "engine/render/gl_on_display.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_library_impl.h"
#include "render/x_display.h"

namespace pb {
namespace {

struct Pixel {
    int r, g, b;
};

// `s` is RGBA32.
Pixel pixelAt(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than width * 4. At a pitch of 2560, pixel
    // (230, 188) starts at byte 188 * 2560 + 230 * 4 = 482200.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

class SdlRendererTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::string why = display.open(); !why.empty()) GTEST_SKIP() << why;
        window = SDL_CreateWindow("render test", 0, 0, 640, 360, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(window,
                                                 SdlRenderer::Options{false, true, {0.05f, 0.06f, 0.09f, 1}});
        ASSERT_TRUE(renderer->ok());
        // The process id keeps test processes running side by side from sharing one file.
        shot = std::filesystem::path(testing::TempDir()) / ("pb_render_" + std::to_string(getpid()) + ".png");
    }
    void TearDown() override {
        // This runs after a skipped SetUp too, when window and renderer are still null and shot is
        // empty. The renderer goes before the window it draws into; left to the member's
        // destructor it would outlive it.
        std::error_code ignored;
        std::filesystem::remove(shot, ignored);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }

    test::XDisplay display;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::filesystem::path shot;
};

TEST_F(SdlRendererTest, AFrameOfSpritesShapesAndTextBecomesTheScreenshot) {
    EXPECT_FALSE(renderer->screenshot(shot));  // nothing finished yet
    SpriteLibraryImpl sprites(*renderer);
    ASSERT_TRUE(sprites.load(PB_SOURCE_DIR "/content/sprites").empty());

    // 60 pixels a unit: the player at the left third, a flipped imp at the right, floor under both.
    renderer->beginFrame(CameraView{{0, 0}, 3});
    for (int x = -3; x <= 3; ++x)
        renderer->drawSprite(
            SpriteDraw{*sprites.frame("floor"), {float(x) * 2, 0}, sprites.worldSize("floor")});
    SpriteDraw imp{*sprites.frame("imp", "idle"), {1.5f, 0}, sprites.worldSize("imp")};
    imp.size.x = -imp.size.x;
    imp.order = 2;
    renderer->drawSprite(imp);
    SpriteDraw player{*sprites.frame("player", "idle"), {-1.5f, 0}, sprites.worldSize("player")};
    player.order = 1;
    renderer->drawSprite(player);
    renderer->drawScreenPanel({10, 10, 260, 50}, 12, {0.08f, 0.09f, 0.13f, 0.9f}, 2, {0.8f, 0.85f, 0.95f, 1});
    const Vec2 size = renderer->measureText("Packbreaker 123", 24);
    renderer->drawScreenText("Packbreaker 123", {24, 22}, 24, {1, 1, 1, 1});
    renderer->drawScreenCircle({580, 300}, 40, {0.3f, 0.85f, 0.42f, 1});
    renderer->endFrame();
    ASSERT_TRUE(renderer->screenshot(shot));

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, renderer->width());
    EXPECT_EQ(image->h, renderer->height());
    ASSERT_EQ(image->w, 640);  // the test's X server has no high-DPI scaling
    std::set<int> colours;
    // Every third pixel each way gives 214 * 120 samples; flat fills alone would yield only a
    // handful of colours.
    for (int y = 0; y < image->h; y += 3)
        for (int x = 0; x < image->w; x += 3) {
            Pixel p = pixelAt(image, x, y);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 100u);

    // At 60 pixels a unit the player at x = -1.5 is centred on column 320 - 90 = 230, and the imp
    // at 1.5 on column 410. Row 188 is 8 below the middle row, 180.
    const Pixel body = pixelAt(image, 230, 188);  // the player's torso: warm white
    EXPECT_GT(body.r, 170);
    EXPECT_GT(body.g, 150);
    const Pixel head = pixelAt(image, 410, 175);  // the imp's head: red
    EXPECT_GT(head.r, head.g + 60);
    const Pixel circle = pixelAt(image, 580, 300);
    EXPECT_GT(circle.g, circle.r + 60);

    // DejaVu Sans at 24 pixels: white glyphs on the dark panel, where measureText said they would be.
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 20);
    // The panel's green is 0.09 of full, about 23 of 255, so a threshold of 200 leaves the panel
    // out and counts the glyphs.
    int bright = 0;
    for (int y = 22; y < 22 + int(size.y) && y < image->h; ++y)
        for (int x = 24; x < 24 + int(size.x) && x < image->w; ++x) bright += pixelAt(image, x, y).g > 200;
    EXPECT_GT(bright, 50);
    SDL_FreeSurface(image);
}

TEST_F(SdlRendererTest, WithoutDirectRenderingAWindowDrawsWithSdlsOwnRendererUnlessOneWasChosen) {
    if (!display.isPrivateXvfb()) GTEST_SKIP() << "the display in DISPLAY may render directly";
    EXPECT_TRUE(glRunsInSoftware(window));
    EXPECT_STREQ(renderer->backendName(), "software");

    // SDL allows one renderer per window, and a plain assignment would build the new one before
    // freeing the old.
    renderer.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    renderer = std::make_unique<SdlRenderer>(window, SdlRenderer::Options{false, true, {}});
    // Hints hold for the whole process, so this one is cleared before it can steer later tests.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(renderer->ok());
    EXPECT_STREQ(renderer->backendName(), "opengl") << "the hint is the player's choice";
}

TEST_F(SdlRendererTest, AScreenshotThatCannotBeWrittenSaysWhere) {
    // Without a finished frame screenshot() returns false anyway; with one, the failure below
    // comes from the path.
    renderer->beginFrame(CameraView{});
    renderer->endFrame();
    const auto nowhere = std::filesystem::path(testing::TempDir()) / "no such folder" / "shot.png";
    EXPECT_FALSE(renderer->screenshot(nowhere));
    EXPECT_TRUE(Log::tailContains(nowhere.string()));
}

}  // namespace
}  // namespace pb
