// What the fight shows in a real window under Xvfb: a boss's bar with its name at the top, under the player's
// own, the banner of a wave starting at the right, and the second stick of twin-stick aim where the finger
// put it.
#include <gtest/gtest.h>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

class FightFeedbackScreenshotTest : public pb::test::ScreenshotTest {};

TEST_F(FightFeedbackScreenshotTest, TheFinalBossHasItsBarWithItsNameAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(shoot({.arguments = "--scene 12 --autoplay --seed 3", .frames = 200}));
    // Full colour, or see-through where something walks under the panel.
    auto barRed = [](Rgb c) { return c.r > 100 && c.r > c.g + 40 && c.r > c.b + 40; };
    auto pale = [](Rgb c) { return c.r > 110 && c.g > 90 && c.b > 80; };
    EXPECT_GT(image().count(130, 153, 365, 163, barRed), 1000) << "the health bar";
    EXPECT_GT(image().count(190, 128, 305, 148, pale), 100) << "its name";
}

TEST_F(FightFeedbackScreenshotTest, AWaveStartsWithItsBanner) {
    ASSERT_NO_FATAL_FAILURE(shoot({.arguments = "--scene 4 --autoplay --seed 3", .frames = 70}));
    // Gold, or gold drawn see-through where an enemy walks under the banner.
    auto gold = [](Rgb c) { return c.r > 100 && c.r > c.b + 35 && c.g > c.b + 15; };
    EXPECT_GT(image().count(960, 312, 1170, 352, gold), 1000) << "\"Wave 1 of 6\"";
}

TEST_F(FightFeedbackScreenshotTest, TheSecondStickShowsWhereTheFingerHoldsIt) {
    const auto file =
        script("aim",
               "{\"scene\": \"level1\"}\n{\"frame\": 20, \"touch\": [0.62, 0.45], \"finger\": 2}\n"
               "{\"frame\": 21, \"move\": [0.58, 0.6], \"finger\": 2}\n");
    ASSERT_NO_FATAL_FAILURE(
        shoot({.arguments = "--seed 1 --set optAimMode=3 --input " + file.string(), .frames = 90}));
    auto knob = [](Rgb c) { return c.r > 200 && c.g > 130 && c.g < 190 && c.b > 100 && c.b < 170; };
    EXPECT_GT(image().count(700, 340, 820, 450, knob), 1500) << "the knob, down and left of where it landed";
}

}  // namespace
