// The first level mid-fight in a real window under Xvfb, played by the pilot with fixed frames so
// the picture is the same every time: the fight and the HUD must be on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

TEST(LevelScreenshotTest, MidFightThePlayerEnemiesShotsPacksAndTheHudAreOnScreen) {
    if (!pb::test::virtualDisplayAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "level-shot";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto shot = dir / "shot.png";
    auto state = dir / "state.json";
    int status = pb::test::runInVirtualDisplay("--scene 1 --autoplay --fixed-step --seed 7 --frames 1000 --data-dir " +
                                                   dir.string() + " --screenshot " + shot.string() +
                                                   " --dump-state " + state.string(),
                                               dir / "out.txt");
    ASSERT_EQ(status, 0) << "see " << (dir / "out.txt");

    // The frame of the picture is mid-fight: shots in the air, enemies and bases still standing.
    std::ifstream in(state);
    nlohmann::json d = nlohmann::json::parse(in);
    EXPECT_GT(d["tags"]["Enemy"].get<int>(), 0);
    EXPECT_GT(d["tags"]["powerPacks"].get<int>(), 0);
    int shots = 0;
    for (const char* kind : {"bullet", "generalBullet", "speedBullet", "mygassyBullet"})
        shots += d["components"].value(kind, 0);
    EXPECT_GT(shots, 0) << "no player shot in the air";

    pb::test::ScreenshotImage image(shot);
    ASSERT_TRUE(image.loaded());
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 720);
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    auto violet = [](Rgb c) { return c.b > 180 && c.r > 80 && c.g < 130; };
    auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    auto pale = [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 200; };
    auto bright = [](Rgb c) { return c.r > 220 && c.g > 210 && c.b > 190; };
    auto hostileRed = [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; };

    EXPECT_GT(image.count(90, 42, 200, 58, green), 1000) << "the health bar";
    EXPECT_GT(image.count(86, 82, 110, 98, violet), 200) << "the mana bar's fill";
    EXPECT_GT(image.count(1060, 30, 1250, 75, gold), 300) << "the coin label";
    EXPECT_GT(image.count(75, 450, 275, 650, pale), 1500) << "the joystick";
    EXPECT_GT(image.count(440, 200, 840, 520, bright), 300) << "the player, where the camera follows";
    EXPECT_GT(image.count(0, 130, 1280, 480, hostileRed), 300) << "enemies";
    EXPECT_GT(image.count(0, 130, 1280, 480, violet), 800) << "a power pack";
    std::filesystem::remove_all(dir);
}

}  // namespace
