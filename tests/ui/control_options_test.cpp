// The player's control options on the first level's HUD: read as the level starts, and again when
// the settings change under a paused level.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/joystick.h"
#include "game/shared/player_options.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

namespace options = player_options;

// Starts the first level on a 1920 by 1080 display and reads where the controls end up under
// different player options. A setting written before start() tests what a new level reads; one
// written after it tests a change taken up by a running level. Either way frames have to pass
// before a rectangle is read. Every touch is finger 1, so one is lifted before the next lands.
constexpr Vec2 kScreen{1920, 1080};

class ControlOptionsTest : public LevelSession {
protected:
    // The assertion inside leaves only start() itself, so a test has to wrap its own call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void start() {
        ASSERT_NO_FATAL_FAILURE(startLevel(1));
        frontend.input.setDisplay(kScreen, kScreen);
        frames(2);
    }
    SettingsStore& settings() { return *host.settings(); }
    // Returns the node's own rectangle, or a static empty one when the object or node is missing,
    // so a test records the failure and goes on instead of following a null pointer. Copy the
    // result to compare it with a later layout.
    const ScreenRect& rectOf(const char* name) {
        GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        const UiNode* node = o ? frontend.ui.nodeOf(*o) : nullptr;
        EXPECT_NE(node, nullptr) << name;
        static const ScreenRect none{};
        return node ? node->rect : none;
    }
    float centreX(const char* name) {
        const ScreenRect& r = rectOf(name);
        return r.x + r.w / 2;
    }
    // Follows both pointers unchecked, so it is only for use once start() has succeeded.
    Joystick& joystick() { return *world.Find("joystick")->GetComponent<Joystick>(); }
    void touch(Vec2 at) {
        frontend.input.touchDown(1, at);
        frames(1);
    }
    void lift(Vec2 at) {
        frontend.input.touchUp(1, at);
        frames(1);
    }
};

TEST_F(ControlOptionsTest, TheDefaultsPutTheStickLeftAndTheFireButtonsRightAtTheirOwnSize) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_LT(centreX("joystick"), kScreen.x / 2);
    EXPECT_GT(centreX("yellowButton"), kScreen.x / 2);
    EXPECT_NEAR(rectOf("yellowButton").w, 230, 0.5f);
    EXPECT_FALSE(joystick().floating);
}

TEST_F(ControlOptionsTest, TheLeftHandedLayoutMirrorsTheControlsAndComesBackUnderThePausedLevel) {
    // Written before start(), so the first half covers the option as read at the level's start.
    settings().SetInt(options::kLeftHandedKey, 1);
    ASSERT_NO_FATAL_FAILURE(start());
    const ScreenRect stick = rectOf("joystick"), shoot = rectOf("yellowButton"),
                     special = rectOf("blueButton");
    EXPECT_GT(stick.x, kScreen.x / 2) << "the stick is on the right";
    EXPECT_LT(shoot.x + shoot.w, kScreen.x / 2) << "the fire buttons are on the left";
    EXPECT_GT(special.x, shoot.x + shoot.w) << "the special button is inward of SHOOT, as on the right";
    EXPECT_LT(centreX("statusPanel"), kScreen.x / 2) << "the bars stay where they were";

    press("P");
    ASSERT_TRUE(world.Find("pausePanel")) << "the settings screen opens over the paused level";
    settings().SetInt(options::kLeftHandedKey, 0);
    frames(2);  // the change is read in one frame and laid out in the next
    EXPECT_LT(centreX("joystick"), kScreen.x / 2);
    EXPECT_GT(centreX("yellowButton"), kScreen.x / 2);
    // Mirroring sends a left edge x to 1920 - x - w: a button 230 wide at x = 100 would land at
    // 1590.
    EXPECT_NEAR(rectOf("yellowButton").x, kScreen.x - shoot.x - shoot.w, 0.5f) << "mirrored exactly";
}

TEST_F(ControlOptionsTest, AFloatingStickComesToWhereTheThumbLandsOnItsHalf) {
    settings().SetInt(options::kFloatingJoystickKey, 1);
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(joystick().floating);
    const Vec2 thumb{700, 600};  // well clear of the stick's resting place and of every widget
    touch(thumb);
    ASSERT_TRUE(joystick().held());
    EXPECT_NEAR(joystick().Horizontal(), 0, 1e-4f) << "the base is under the thumb";
    // Sent straight to the input, so the frame that touch() and lift() run by themselves has to be
    // run here.
    frontend.input.touchMove(1, {thumb.x + 200, thumb.y});
    frames(1);
    EXPECT_GT(joystick().Horizontal(), 0.9f);
    lift({thumb.x + 200, thumb.y});
    EXPECT_FALSE(joystick().held());

    touch({1300, 600});  // the other half belongs to the fire buttons
    EXPECT_FALSE(joystick().held());
    lift({1300, 600});

    settings().SetInt(options::kFloatingJoystickKey, 0);
    frames(1);
    // The same point took hold above, so only the option can make the difference.
    touch(thumb);
    EXPECT_FALSE(joystick().held()) << "a fixed stick takes only the fingers that land on it";
}

// A size out of its range is a hand-edited file: the buttons take the default, as the settings
// screen shows it.
TEST_F(ControlOptionsTest, TheButtonSizeScalesTheFireButtonsWithinItsRange) {
    struct Case {
        float stored;
        float expected;
    };
    // The first two are in range and kept. The last two are out of it and give the default, not
    // the nearest limit.
    const Case cases[] = {{1.5f, 1.5f},
                          {0.8f, 0.8f},
                          {3.0f, options::kDefaultButtonScale},
                          {0.1f, options::kDefaultButtonScale}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        settings().SetFloat(options::kButtonScaleKey, c.stored);
        ASSERT_NO_FATAL_FAILURE(start());
        const ScreenRect shoot = rectOf("yellowButton"), special = rectOf("blueButton");
        EXPECT_NEAR(shoot.w, 230 * c.expected, 0.5f);
        // The centre lies one scaled width in from the right edge: at 1.5 the button is 345 wide
        // and its centre is at x = 1575.
        EXPECT_NEAR(kScreen.x - (shoot.x + shoot.w / 2), 230 * c.expected, 0.5f) << "grown from the corner";
        EXPECT_LT(special.x + special.w, shoot.x + 1) << "the group keeps its shape";
        EXPECT_NEAR(rectOf("select_defaultgun").w, 100, 0.5f) << "the weapon bar keeps its size";
    }
    // The level keeps running here. Taking the 2 as a scale would make the button 460 wide; the
    // default is expected instead.
    settings().SetInt(options::kButtonScaleKey, 2);  // a key written with the wrong type
    frames(2);
    EXPECT_NEAR(rectOf("yellowButton").w, 230 * options::kDefaultButtonScale, 0.5f);
}

}  // namespace
}  // namespace pb::test
