// A portrait screen shows the game as a landscape band across its middle, with the margins left to
// the game to draw over; a landscape one shows it whole.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/letterbox.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

TEST(LetterboxTest, OnlyAPortraitScreenIsBandedAtTheLandscapeShape) {
    struct Case {
        Vec2 screen;
        ScreenRect expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}},  // the reference
        {{1440, 1080}, {0, 0, 1440, 1080}},  // 4:3 lays out on its own
        {{1000, 1000}, {0, 0, 1000, 1000}},  // square: not portrait
        {{1080, 1920}, {0, 656, 1080, 608}}, {{540, 1170}, {0, 433, 540, 304}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = landscapeView(c.screen);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.screen.x << "x" << c.screen.y;
    }
}

class PortraitLevelTest : public LevelSession {
protected:
    void SetUp() override {
        // The margins are drawn, and a headless frontend draws only when asked to.
        frontend.drawing = true;
        frontend.drawMargins = [this](Renderer&, const ScreenRect& output, const ScreenRect& view) {
            margins.push_back({output, view});
        };
    }
    struct Margins {
        ScreenRect output, view;
    };
    std::vector<Margins> margins;
};

TEST_F(PortraitLevelTest, TheHudLaysOutInTheBandAndTakesTouchesThere) {
    ASSERT_NO_FATAL_FAILURE(startLevel(1));
    frontend.input.setDisplay({540, 1170}, {540, 1170});
    frames(2);
    EXPECT_EQ(frontend.input.screenSize(), (Vec2{540, 304}));
    ASSERT_FALSE(margins.empty());
    EXPECT_FLOAT_EQ(margins.back().view.y, 433);
    EXPECT_FLOAT_EQ(margins.back().output.h, 1170);

    GameObject* pause = world.Find("pauseButton");
    ASSERT_NE(pause, nullptr);
    const UiNode* node = frontend.ui.nodeOf(*pause);
    ASSERT_NE(node, nullptr);
    EXPECT_LE(node->rect.y + node->rect.h, 304) << "laid out inside the band";
    const Vec2 centre{node->rect.x + node->rect.w / 2, node->rect.y + node->rect.h / 2};
    frontend.input.touchDown(1, centre);
    frames(1);
    frontend.input.touchUp(1, centre);
    frames(2);
    EXPECT_NE(world.Find("pausePanel"), nullptr) << "the pause button took the touch";

    margins.clear();
    frontend.input.setDisplay({1170, 540}, {1170, 540});
    frames(1);
    EXPECT_TRUE(margins.empty()) << "turned, the game fills the screen";
    EXPECT_EQ(frontend.input.screenSize(), (Vec2{1170, 540}));
}

}  // namespace
}  // namespace pb::test
