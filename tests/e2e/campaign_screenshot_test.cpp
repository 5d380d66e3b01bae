// A wave level and a boss level mid-fight in a real window under Xvfb: the wave counter stands where
// the pack counter would, and the boss is on screen.
#include <gtest/gtest.h>

#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

class CampaignScreenshotTest : public pb::test::ScreenshotTest {
protected:
    // The level with the pilot to frame 1500.
    void play(const std::string& scene, int seed) {
        shoot({.arguments = "--scene " + scene + " --seed " + std::to_string(seed) + " --autoplay",
               .frames = 1500});
    }
};

auto cyan = [](Rgb c) { return c.b > 200 && c.g > 170 && c.r < 140; };
auto violet = [](Rgb c) { return c.b > 180 && c.r > 80 && c.g < 130; };

TEST_F(CampaignScreenshotTest, AWaveLevelShowsItsWaveNumberInPlaceOfThePackCounter) {
    ASSERT_NO_FATAL_FAILURE(play("level6", 7));
    EXPECT_EQ(state()["components"].value("waveSawner", 0), 1);
    EXPECT_GT(image().count(1110, 90, 1185, 135, cyan), 40) << "the wave number, left of the total";
    EXPECT_LT(image().count(1060, 90, 1110, 135, violet), 20) << "no pack icon in a level without packs";
}

TEST_F(CampaignScreenshotTest, ABossLevelHasItsBossImpAndItsPacksOnScreen) {
    // Seed 3 has the boss imp beside the pilot at frame 1500, between two packs.
    ASSERT_NO_FATAL_FAILURE(play("level7", 3));
    EXPECT_GT(state()["tags"]["bigImp"].get<int>(), 0);
    EXPECT_GT(state()["tags"]["powerPacks"].get<int>(), 0);
    auto bossRed = [](Rgb c) { return c.r > 120 && c.g < 70 && c.b < 70; };
    EXPECT_GT(image().count(0, 130, 1280, 720, bossRed), 300) << "hostile reds";
}

}  // namespace
