// The menus as a player sees them in a real window under Xvfb: the main menu with the coin balance,
// the settings screen on its own and over the pause menu, and the credits' list of libraries.
#include <gtest/gtest.h>

#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

// The blue limit keeps white out: (230, 180, 60) counts as gold, (255, 255, 255) does not.
auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 140; };
// Red must stay below 90 here and above 200 for gold, so no pixel can count as both.
auto sliderBlue = [](Rgb c) { return c.b > 180 && c.r < 90 && c.g > 100; };

// A test plays a script to its picture, then counts the pixels of one colour inside a rectangle
// given by its left, top, right and bottom edges. The limits lie below the full area, leaving room
// for lettering and soft edges.
class MenuScreenshotTest : public pb::test::ScreenshotTest {
protected:
    // The 90th frame of an input script, where it ends, with coins to show.
    void play(const std::string& name, const std::string& script) {
        // The parameter hides the inherited script function, hence this->. The frame count has to
        // agree with the end frame in the scripts, 90 in each of them.
        shoot({.arguments = "--set coins=1250 --input " + this->script(name, script).string(),
               .frames = 90,
               .name = name});
    }
};

TEST_F(MenuScreenshotTest, TheMainMenuShowsTheCoinsAndPlay) {
    ASSERT_NO_FATAL_FAILURE(play("menu", "{\"scene\": \"main_menu\"}\n{\"frame\": 90, \"end\": true}\n"));
    const pb::test::ScreenshotImage& shot = image("menu");
    EXPECT_GT(shot.count(120, 38, 215, 68, gold), 200) << "the coin balance, top left";
    // The rectangle is 320 by 80, or 25600 pixels, so more than three quarters of it must be gold.
    EXPECT_GT(shot.count(480, 460, 800, 540, gold), 20000) << "the Play button";
}

TEST_F(MenuScreenshotTest, TheSettingsShowTheirVolumesOnTheirOwnAndOverThePause) {
    ASSERT_NO_FATAL_FAILURE(play("own", "{\"scene\": \"settings\"}\n{\"frame\": 90, \"end\": true}\n"));
    // Escape at frame 30 pauses the level and O at frame 40 opens the settings over it, leaving 50
    // frames before the picture.
    ASSERT_NO_FATAL_FAILURE(play("over",
                                 "{\"scene\": \"level1\", \"seed\": 1}\n"
                                 "{\"frame\": 30, \"press\": \"Escape\", \"up\": 31}\n"
                                 "{\"frame\": 40, \"press\": \"O\", \"up\": 41}\n"
                                 "{\"frame\": 90, \"end\": true}\n"));
    // The same rectangles serve both pictures, so the settings must also sit in the same place
    // over the pause menu as on their own.
    for (const char* name : {"own", "over"}) {
        SCOPED_TRACE(name);
        const pb::test::ScreenshotImage& shot = image(name);
        EXPECT_GT(shot.count(540, 118, 740, 162, gold), 1000) << "the title";
        EXPECT_GT(shot.count(488, 247, 520, 259, sliderBlue), 100) << "the music slider at 70%";
        EXPECT_GT(shot.count(488, 314, 545, 326, sliderBlue), 250) << "the effects slider at full";
    }
    // An upper limit this time: of the 240 by 58 pixels where Resume would be, fewer than 50 may
    // be gold.
    EXPECT_LT(image("over").count(520, 218, 760, 276, gold), 50)
        << "the pause menu's Resume is hidden under the card";
}

TEST_F(MenuScreenshotTest, TheCreditsNameTheLibrariesOnTheirSecondPage) {
    ASSERT_NO_FATAL_FAILURE(play("credits",
                                 "{\"scene\": \"credits\"}\n"
                                 "{\"frame\": 10, \"press\": \"Right\", \"up\": 11}\n"
                                 "{\"frame\": 90, \"end\": true}\n"));
    const pb::test::ScreenshotImage& shot = image("credits");
    EXPECT_GT(shot.count(540, 178, 745, 218, gold), 1000) << "the page's title";
    // Blue above 180 shuts out the gold of the title, which needs blue below 140, so only pale
    // lettering is counted.
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 180; };
    EXPECT_GT(shot.count(250, 235, 470, 560, light), 3000) << "the libraries' names";
}

}  // namespace
