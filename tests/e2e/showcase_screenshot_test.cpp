// The showcase scene in a real window under Xvfb: the picture must show what a player would see.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Rgb {
    int r, g, b;
};

class ShowcaseScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        dir = std::filesystem::path(testing::TempDir()) / "showcase-shot";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (image) SDL_FreeSurface(image);
        std::filesystem::remove_all(dir);
    }

    Rgb at(int x, int y) const {
        auto* pixel = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * image->format->BytesPerPixel;
        uint32_t value = 0;
        std::memcpy(&value, pixel, image->format->BytesPerPixel);
        uint8_t r, g, b;
        SDL_GetRGB(value, image->format, &r, &g, &b);
        return {r, g, b};
    }
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y));
        return n;
    }

    std::filesystem::path dir;
    SDL_Surface* image = nullptr;
};

TEST_F(ShowcaseScreenshotTest, SpritesTextAndEveryWidgetAreOnScreen) {
    auto shot = dir / "shot.png";
    std::string command = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " PB_EXECUTABLE
                          " --scene showcase --frames 120 --data-dir " +
                          dir.string() + " --screenshot " + shot.string() + " >" + (dir / "out.txt").string() + " 2>&1";
    // xvfb-run -a can lose the race for a display number to another test starting a server at the
    // same moment; a second try gets the next free one.
    int status = -1;
    for (int attempt = 0; attempt < 3 && status != 0; ++attempt) status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "see " << (dir / "out.txt");
    image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    ASSERT_EQ(image->w, 1280);
    ASSERT_EQ(image->h, 720);

    auto cyan = [](Rgb c) { return c.b > 150 && c.g > 130 && c.r < 110; };
    auto orange = [](Rgb c) { return c.r > 180 && c.g > 80 && c.g < 160 && c.b < 100; };
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    auto violet = [](Rgb c) { return c.b > 180 && c.r > 80 && c.g < 130; };
    auto bright = [](Rgb c) { return c.r > 220 && c.g > 210 && c.b > 190; };
    auto hostileRed = [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    auto allyTeal = [](Rgb c) { return c.g > 140 && c.b > 140 && c.r < 110; };

    EXPECT_GT(count(1090, 530, 1200, 640, cyan), 4000) << "the round fire button";
    EXPECT_GT(count(930, 590, 1030, 650, orange), 2000) << "the shake button";
    // The slider swings between a fifth and nine tenths full with real time, which a loaded
    // machine stretches; its first fifth is always filled.
    EXPECT_GT(count(130, 42, 175, 60, green), 500) << "the health slider's fill";
    EXPECT_GT(count(130, 88, 250, 104, violet), 1000) << "the filled mana image";
    auto pale = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 200; };
    EXPECT_GT(count(140, 515, 205, 575, pale), 1500) << "the joystick's knob";
    EXPECT_GT(count(390, 30, 900, 75, bright), 800) << "the title text";
    EXPECT_GT(count(1000, 35, 1240, 70, bright), 150) << "the coin label";
    EXPECT_GT(count(300, 80, 1000, 660, hostileRed), 1500) << "enemy sprites";
    EXPECT_GT(count(300, 80, 1000, 660, allyTeal), 800) << "ally sprites";
}

}  // namespace
