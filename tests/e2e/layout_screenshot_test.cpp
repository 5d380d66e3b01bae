// The first level's HUD in real windows of other shapes (portrait too) and with the left-handed
// layout, and the campaign's closing screen, under Xvfb: each piece where a player looks for it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

// The three colour tests cannot overlap: gold needs red above 200 while green needs it below 140,
// and pale needs blue above 200 while gold needs it below 110. A pixel therefore counts towards
// one of them at most, so loosening a bound can make one HUD piece pass for another.
auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
auto pale = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 200; };

using LayoutScreenshotTest = pb::test::ScreenshotTest;

// Each box is left, top, right, bottom in window pixels, with the right and bottom edges left out.
// The boxes hold only for this window size, so changing width or height means measuring them
// again.
TEST_F(LayoutScreenshotTest, AtFourByThreeTheTopBarKeepsClearOfTheStatusAndCoinPanels) {
    // A fatal failure inside shoot() only leaves shoot(); this wrapper ends the test as well, so
    // no picture is read after a failed run.
    ASSERT_NO_FATAL_FAILURE(
        shoot({.arguments = "--scene 1 --autoplay --seed 7", .frames = 400, .width = 960, .height = 720}));
    const pb::test::ScreenshotImage& shot = image();
    EXPECT_GT(shot.count(64, 30, 200, 44, green), 1000) << "the health bar, inside the status panel";
    EXPECT_GT(shot.count(870, 25, 935, 55, gold), 80) << "the coin label, inside the coin panel";
    EXPECT_GT(shot.count(320, 50, 700, 64, gold), 300) << "the locked guns' prices on the weapon bar";
    // The strip starts right of the box that holds the health bar and runs to the window's edge. A
    // single green pixel fails it, whatever drew it.
    EXPECT_EQ(shot.count(256, 18, 960, 88, green), 0) << "the health bar runs past its panel";
    EXPECT_GT(shot.count(40, 520, 210, 670, pale), 1500) << "the joystick, bottom left";
    EXPECT_GT(shot.count(790, 550, 900, 660, gold), 5000) << "SHOOT, bottom right";
}

// 1680 by 720 is 21:9. The extra width shows in the right-hand boxes, which are placed against x =
// 1680.
TEST_F(LayoutScreenshotTest, AtTwentyOneByNineTheControlsKeepToTheCorners) {
    ASSERT_NO_FATAL_FAILURE(
        shoot({.arguments = "--scene 1 --autoplay --seed 7", .frames = 400, .width = 1680, .height = 720}));
    const pb::test::ScreenshotImage& shot = image();
    EXPECT_GT(shot.count(80, 38, 280, 60, green), 1500) << "the health bar, top left";
    EXPECT_GT(shot.count(1560, 30, 1640, 70, gold), 200) << "the coin label, top right";
    EXPECT_GT(shot.count(60, 430, 280, 650, pale), 1500) << "the joystick, bottom left";
    EXPECT_GT(shot.count(1450, 500, 1600, 640, gold), 8000) << "SHOOT, bottom right";
}

TEST_F(LayoutScreenshotTest, TheLeftHandedLayoutPutsTheStickRightAndTheFireButtonsLeft) {
    // No width or height is given, so the default window size applies. Both options are passed on
    // the command line and so are in force for the whole run.
    ASSERT_NO_FATAL_FAILURE(
        shoot({.arguments = "--scene 1 --autoplay --seed 7 --set optLeftHanded=1 --set optButtonScale=1.25",
               .frames = 400}));
    const pb::test::ScreenshotImage& shot = image();
    EXPECT_GT(shot.count(1000, 440, 1210, 650, pale), 1500) << "the joystick, bottom right";
    // A scale of 1.25 makes a button about 1.56 times as large in area, hence a higher threshold
    // than in the other layouts.
    EXPECT_GT(shot.count(100, 440, 290, 620, gold), 15000) << "SHOOT, larger, bottom left";
    // A limit rather than zero leaves room for a few gold pixels from something else in that
    // corner.
    EXPECT_LT(shot.count(1000, 440, 1280, 720, gold), 500) << "nothing of SHOOT is left on the right";
    EXPECT_GT(shot.count(90, 42, 260, 58, green), 1000) << "the health bar stays top left";
}

// A 16:9 band 540 wide is about 304 high; centred in 1170 it runs from about y = 433 to 737. The
// health bar and SHOOT boxes fall inside that range, the title and phone boxes outside it.
TEST_F(LayoutScreenshotTest, APortraitWindowShowsTheLevelInABandAndAsksToTurnThePhone) {
    ASSERT_NO_FATAL_FAILURE(
        shoot({.arguments = "--scene 1 --autoplay --seed 7", .frames = 400, .width = 540, .height = 1170}));
    const pb::test::ScreenshotImage& shot = image();
    auto title = [](Rgb c) { return c.r > 230 && c.g > 180 && c.b < 120; };
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto dark = [](Rgb c) { return c.r < 20 && c.g < 20 && c.b < 30; };
    EXPECT_GT(shot.count(80, 170, 460, 225, title), 3000) << "\"Turn your phone\" above the band";
    EXPECT_GT(shot.count(80, 230, 460, 260, light), 500) << "the line under it";
    // All 86400 pixels must be dark, so anything drawn in the top 160 rows fails this. The title's
    // box starts just below, at 170.
    EXPECT_EQ(shot.count(0, 0, 540, 160, dark), 540 * 160) << "the margin is plain";
    EXPECT_GT(shot.count(30, 445, 120, 460, green), 300) << "the health bar, at the top of the band";
    EXPECT_GT(shot.count(440, 640, 510, 700, gold), 1500) << "SHOOT, at the bottom of the band";
    EXPECT_GT(shot.count(120, 880, 460, 1030, light), 0) << "the phone turning, below the band";
}

TEST_F(LayoutScreenshotTest, TheClosingScreenShowsItsTitleNoteAndTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(shoot({.arguments = "--scene campaign_complete", .frames = 120}));
    const pb::test::ScreenshotImage& shot = image();
    auto title = [](Rgb c) { return c.r > 230 && c.g > 190 && c.b > 100 && c.b < 170; };
    EXPECT_GT(shot.count(280, 70, 1000, 135, title), 5000) << "the title";
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 180; };
    EXPECT_GT(shot.count(215, 230, 1080, 315, light), 3000) << "the closing note on its card";
    // This hides the file's own pale for the rest of the test: it accepts a little less red but
    // asks for a little more green.
    auto pale = [](Rgb c) { return c.b > 200 && c.g > 190 && c.r > 170; };
    EXPECT_GT(shot.count(440, 400, 840, 520, pale), 1500) << "the campaign's figures under it";
    EXPECT_GT(shot.count(525, 590, 755, 650, gold), 8000) << "the Main menu button";
}

}  // namespace
