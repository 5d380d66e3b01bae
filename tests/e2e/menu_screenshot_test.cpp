// The menus as a player sees them in a real window under Xvfb: the main menu with the coin balance,
// the settings screen on its own and over the pause menu, and the credits' list of libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 140; };
auto sliderBlue = [](Rgb c) { return c.b > 180 && c.r < 90 && c.g > 100; };

class MenuScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!pb::test::virtualDisplayAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = std::filesystem::path(testing::TempDir()) / "menu-shots";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The last frame of an input script played in a window, from a fresh data folder.
    pb::test::ScreenshotImage shoot(const std::string& name, const std::string& script) {
        auto file = dir / (name + ".txt");
        std::ofstream(file) << script;
        auto shot = dir / (name + ".png");
        auto data = dir / name;
        int status = pb::test::runInVirtualDisplay(
            "--input " + file.string() + " --fixed-step --draw-from 89 " + "--set coins=1250 --data-dir " +
                data.string() + " --screenshot " + shot.string(),
            dir / (name + "-out.txt"));
        EXPECT_EQ(status, 0) << "see " << (dir / (name + "-out.txt"));
        return pb::test::ScreenshotImage(shot);
    }

    std::filesystem::path dir;
};

TEST_F(MenuScreenshotTest, TheMainMenuShowsTheCoinsAndPlay) {
    pb::test::ScreenshotImage image =
        shoot("menu", "{\"scene\": \"main_menu\"}\n{\"frame\": 90, \"end\": true}\n");
    ASSERT_TRUE(image.loaded());
    ASSERT_EQ(image.width(), 1280);
    EXPECT_GT(image.count(120, 38, 215, 68, gold), 200) << "the coin balance, top left";
    EXPECT_GT(image.count(480, 460, 800, 540, gold), 20000) << "the Play button";
}

TEST_F(MenuScreenshotTest, TheSettingsShowTheirVolumesOnTheirOwnAndOverThePause) {
    pb::test::ScreenshotImage own =
        shoot("settings", "{\"scene\": \"settings\"}\n{\"frame\": 90, \"end\": true}\n");
    pb::test::ScreenshotImage over = shoot("over",
                                           "{\"scene\": \"level1\", \"seed\": 1}\n"
                                           "{\"frame\": 30, \"press\": \"Escape\", \"up\": 31}\n"
                                           "{\"frame\": 40, \"press\": \"O\", \"up\": 41}\n"
                                           "{\"frame\": 90, \"end\": true}\n");
    for (const pb::test::ScreenshotImage* image : {&own, &over}) {
        ASSERT_TRUE(image->loaded());
        EXPECT_GT(image->count(540, 118, 740, 162, gold), 1000) << "the title";
        EXPECT_GT(image->count(488, 247, 520, 259, sliderBlue), 100) << "the music slider at 70%";
        EXPECT_GT(image->count(488, 314, 545, 326, sliderBlue), 250) << "the effects slider at full";
    }
    EXPECT_LT(over.count(520, 218, 760, 276, gold), 50) << "the pause menu's Resume is hidden under the card";
}

TEST_F(MenuScreenshotTest, TheCreditsNameTheLibrariesOnTheirSecondPage) {
    pb::test::ScreenshotImage image = shoot("credits",
                                            "{\"scene\": \"credits\"}\n"
                                            "{\"frame\": 10, \"press\": \"Right\", \"up\": 11}\n"
                                            "{\"frame\": 90, \"end\": true}\n");
    ASSERT_TRUE(image.loaded());
    EXPECT_GT(image.count(540, 178, 745, 218, gold), 1000) << "the page's title";
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 180; };
    EXPECT_GT(image.count(250, 235, 470, 560, light), 3000) << "the libraries' names";
}

}  // namespace
