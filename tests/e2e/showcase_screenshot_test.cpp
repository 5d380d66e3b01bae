// The showcase scene in a real window under Xvfb: the picture must show what a player would see.
#include <gtest/gtest.h>

#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

using ShowcaseScreenshotTest = pb::test::ScreenshotTest;

// The rectangles are in pixels of the default 1280 × 720 window, and the picture is of the last of
// 120 frames. A widget that moves or changes colour needs its rectangle or colour test changed
// here.
TEST_F(ShowcaseScreenshotTest, SpritesTextAndEveryWidgetAreOnScreen) {
    // A fatal assertion inside shoot leaves only shoot. Without this wrapper the test would go on
    // and ask for a picture that may not have been taken.
    ASSERT_NO_FATAL_FAILURE(shoot({.arguments = "--scene showcase", .frames = 120}));
    auto count = [&](int x0, int y0, int x1, int y1, auto test) {
        return image().count(x0, y0, x1, y1, test);
    };

    auto cyan = [](Rgb c) { return c.b > 150 && c.g > 130 && c.r < 110; };
    auto orange = [](Rgb c) { return c.r > 180 && c.g > 80 && c.g < 160 && c.b < 100; };
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    auto violet = [](Rgb c) { return c.b > 180 && c.r > 80 && c.g < 130; };
    auto bright = [](Rgb c) { return c.r > 220 && c.g > 210 && c.b > 190; };
    auto hostileRed = [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    // Some colours pass both this test and the cyan one. The rectangles keep them apart: the fire
    // button starts at x = 1090, the sprites' area ends at 1000.
    auto allyTeal = [](Rgb c) { return c.g > 140 && c.b > 140 && c.r < 110; };

    EXPECT_GT(count(1090, 530, 1200, 640, cyan), 4000) << "the round fire button";
    EXPECT_GT(count(930, 590, 1030, 650, orange), 2000) << "the shake button";
    // The rectangle is 200 × 18 = 3600 pixels, so a little over 40 percent of it must be green.
    EXPECT_GT(count(130, 42, 330, 60, green), 1500) << "the health slider's fill";
    EXPECT_GT(count(130, 88, 250, 104, violet), 1000) << "the filled mana image";
    auto pale = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 200; };
    EXPECT_GT(count(140, 515, 205, 575, pale), 1500) << "the joystick's knob";
    EXPECT_GT(count(390, 30, 900, 75, bright), 800) << "the title text";
    EXPECT_GT(count(1000, 35, 1240, 70, bright), 150) << "the coin label";
    EXPECT_GT(count(300, 80, 1000, 660, hostileRed), 1500) << "enemy sprites";
    EXPECT_GT(count(300, 80, 1000, 660, allyTeal), 800) << "ally sprites";
}

}  // namespace
