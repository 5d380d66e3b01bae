// The first level mid-fight in a real window under Xvfb, played by the pilot with fixed frames so
// the picture is the same every time: the fight and the HUD must be on screen.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

auto hostileRed = [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; };
auto allyTeal = [](Rgb c) { return c.b > 150 && c.r < 120 && c.g > 90; };

class LevelScreenshotTest : public pb::test::ScreenshotTest {
protected:
    // Plays the first level with the pilot to the given frame.
    void play(int frames, const std::string& arguments) {
        shoot({.arguments = "--scene 1 --autoplay " + arguments, .frames = frames});
    }
};

TEST_F(LevelScreenshotTest, MidFightThePlayerEnemiesShotsPacksAndTheHudAreOnScreen) {
    ASSERT_NO_FATAL_FAILURE(play(250, "--seed 13"));
    // The frame of the picture is mid-fight: shots in the air, enemies and bases still standing.
    const nlohmann::json& d = state();
    EXPECT_GT(d["tags"]["Enemy"].get<int>(), 0);
    EXPECT_GT(d["tags"]["powerPacks"].get<int>(), 0);
    int shots = 0;
    for (const char* kind : {"bullet", "generalBullet", "speedBullet", "mygassyBullet"})
        shots += d["components"].value(kind, 0);
    EXPECT_GT(shots, 0) << "no player shot in the air";

    const pb::test::ScreenshotImage& shot = image();
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    auto violet = [](Rgb c) { return c.b > 180 && c.r > 80 && c.g < 130; };
    auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    auto pale = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 200; };
    auto bright = [](Rgb c) { return c.r > 220 && c.g > 210 && c.b > 190; };

    EXPECT_GT(shot.count(90, 42, 200, 58, green), 1000) << "the health bar";
    EXPECT_GT(shot.count(86, 82, 110, 98, violet), 200) << "the mana bar's fill";
    EXPECT_GT(shot.count(1060, 30, 1250, 75, gold), 300) << "the coin label";
    EXPECT_GT(shot.count(75, 450, 275, 650, pale), 1500) << "the joystick";
    EXPECT_GT(shot.count(440, 200, 840, 520, bright), 300) << "the player, where the camera follows";
    EXPECT_GT(shot.count(0, 130, 1280, 620, hostileRed), 300) << "enemies";
    EXPECT_GT(shot.count(0, 130, 1280, 620, violet), 800) << "a power pack";
}

TEST_F(LevelScreenshotTest, AlliesBoughtWithThePilotsCoinsFightOnScreen) {
    ASSERT_NO_FATAL_FAILURE(play(500, "--seed 13 --set coins=1000"));
    int allies = state()["components"].value("aidDamage2", 0) + state()["components"].value("aidDamage", 0);
    EXPECT_GT(allies, 0) << "no ally alive in the pictured frame";
    EXPECT_GT(state()["tags"]["Enemy"].get<int>(), 0);
    // Left of the blue special button, which shares the allies' hue.
    EXPECT_GT(image().count(0, 130, 880, 700, allyTeal), 300) << "allies, in their own cool colours";
    EXPECT_GT(image().count(0, 130, 1280, 700, hostileRed), 300) << "enemies for them to fight";
}

TEST_F(LevelScreenshotTest, TheWonLevelShowsItsCardWithTheFiguresAndTheWayOn) {
    ASSERT_NO_FATAL_FAILURE(play(2400, "--seed 2"));
    ASSERT_EQ(state()["tags"]["powerPacks"].get<int>(), 0) << "the pilot has not won by the pictured frame";
    const pb::test::ScreenshotImage& shot = image();
    auto gold = [](Rgb c) { return c.r > 220 && c.g > 190 && c.b > 110 && c.b < 170; };
    auto nextGreen = [](Rgb c) { return c.g > 190 && c.r < 100 && c.b > 80 && c.b < 130; };
    auto menuTeal = [](Rgb c) { return c.b > 180 && c.g > 160 && c.r < 70; };
    EXPECT_GT(shot.count(440, 200, 840, 260, gold), 1500) << "the title";
    EXPECT_GT(shot.count(500, 345, 780, 380, gold), 300) << "the coins earned";
    EXPECT_GT(shot.count(750, 435, 903, 500, nextGreen), 5000) << "the Next level button, right of Restart";
    EXPECT_GT(shot.count(377, 435, 530, 500, menuTeal), 5000) << "the Menu button";
}

}  // namespace
