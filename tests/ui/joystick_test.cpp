/*
 * Drives an on-screen joystick with touches, mouse, keys and gamepad and checks the axes it
 * reports. Each test sends input to the UiWorld, runs a frame so that the UI routes it and the
 * stick updates, then reads the axes. Offsets are given in canvas units with y up and turned into
 * screen points by at(). The stick is 300 across, so an offset of 150 is full deflection. A finger
 * captured by the stick keeps it until it lifts or the stick is hidden, and takes precedence over
 * the keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui_world.h"

namespace pb::test {
namespace {

// Each part of a unit vector at 45 degrees: 1 divided by the square root of 2.
constexpr float kDiagonal = 0.70710678f;

// A joystick in the bottom left corner: 300 reference pixels across, centred at (250, 250).
void expectRect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

class JoystickTest : public testing::Test {
protected:
    void SetUp() override {
        stick = &ui.widget("joystick", {0, 0}, centre, {300, 300}).AddComponent<Joystick>();
        // Lays the stick out once, so that the first touch has a rectangle to hit.
        ui.frame();
    }
    // A screen point `offset` reference pixels from the centre, y up.
    Vec2 at(Vec2 offset) const { return ui.screenPoint(centre + offset); }
    // The values are those of the last update, so run a frame after sending input and before
    // calling this.
    void expectAxes(float h, float v) const {
        EXPECT_NEAR(stick->Horizontal(), h, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), v, 1e-4f);
    }

    const Vec2 centre{250, 250};
    UiWorld ui;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ATouchGivesTheKnobOffsetInsideTheUnitCircle) {
    struct Case {
        const char* name;
        Vec2 offset;
        float h, v;
    };
    // Offsets are divided by the radius of 150: 75 gives 0.5, and -60 gives -0.4. (300, -300) is
    // longer than the radius, so it is cut to length 1 with its direction kept. 10 gives about
    // 0.07, which is inside the dead zone.
    const Case cases[] = {
        {"half right", {75, 0}, 0.5f, 0},
        {"full up", {0, 150}, 0, 1},
        {"down left", {-60, -90}, -0.4f, -0.6f},
        {"past the rim is clamped", {300, 0}, 1, 0},
        {"past the rim diagonally", {300, -300}, kDiagonal, -kDiagonal},
        {"inside the dead zone", {10, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The touch starts at the centre because only one that starts on the stick is captured;
        // two of the cases lie outside it.
        ui.input.touchDown(1, at({}));
        ui.input.touchMove(1, at(c.offset));
        ui.frame();
        expectAxes(c.h, c.v);
        ui.input.touchUp(1, at(c.offset));
        ui.frame();
        // Each case ends at rest, so the next does not start with a held stick.
        expectAxes(0, 0);
        EXPECT_FALSE(stick->held());
    }
}

TEST_F(JoystickTest, TheFingerStaysCapturedWhereverItWanders) {
    ui.input.touchDown(3, at({20, 20}));
    ui.frame();
    EXPECT_TRUE(stick->held());
    ui.input.touchMove(3, at({900, 0}));
    ui.frame();
    expectAxes(1, 0);
    // A still finger keeps its axes from frame to frame.
    ui.frame();
    expectAxes(1, 0);
    ui.input.touchUp(3, at({900, 0}));
    ui.frame();
    expectAxes(0, 0);
}

TEST_F(JoystickTest, ATouchThatStartsOutsideIsNotCaptured) {
    // 400 from the centre, well past the stick's edge at 150. Sliding onto it afterwards must not
    // capture it.
    ui.input.touchDown(1, at({400, 0}));
    ui.frame();
    ui.input.touchMove(1, at({0, 0}));
    ui.input.touchMove(1, at({75, 0}));
    ui.frame();
    EXPECT_FALSE(stick->held());
    expectAxes(0, 0);
}

TEST_F(JoystickTest, TheMouseDragsItLikeAFinger) {
    ui.input.mouseMove(at({0, 0}));
    ui.input.mouseDown(at({0, 0}));
    ui.frame();
    ui.input.mouseMove(at({0, -75}));
    ui.frame();
    expectAxes(0, -0.5f);
    ui.input.mouseUp(at({0, -75}));
    ui.frame();
    expectAxes(0, 0);
}

TEST_F(JoystickTest, KeysMoveItWhileNoFingerHoldsIt) {
    ui.input.holdKey("D");
    ui.frame();
    expectAxes(1, 0);
    ui.input.holdKey("W");
    ui.frame();
    // Two keys together give a direction of length 1, so diagonal movement is no faster than
    // straight.
    expectAxes(kDiagonal, kDiagonal);
    ui.input.releaseKey("D");
    ui.input.releaseKey("W");
    ui.input.holdKey("Left");
    ui.frame();
    expectAxes(-1, 0);

    // A finger wins over the keys, and the keys come back when it lifts.
    ui.input.touchDown(1, at({0, 75}));
    ui.frame();
    expectAxes(0, 0.5f);
    // Left has been held all along, so it takes over again with no new press.
    ui.input.touchUp(1, at({0, 75}));
    ui.frame();
    expectAxes(-1, 0);

    ui.input.releaseKey("Left");
    ui.frame();
    expectAxes(0, 0);
}

TEST_F(JoystickTest, TheGamepadStickMovesItPastItsDeadZone) {
    ui.input.setGamepadAxis(PadAxis::LeftX, 0.1f);
    ui.frame();
    expectAxes(0, 0);
    ui.input.setGamepadAxis(PadAxis::LeftX, 1);
    // Both axes at full would have a length of about 1.41; the stick brings it back to 1.
    ui.input.setGamepadAxis(PadAxis::LeftY, 1);
    ui.frame();
    expectAxes(kDiagonal, kDiagonal);
    ui.input.setGamepadAxis(PadAxis::LeftX, 0);
    ui.input.setGamepadAxis(PadAxis::LeftY, 0);
    ui.frame();
    expectAxes(0, 0);
}

TEST_F(JoystickTest, AFloatingStickComesUnderTheThumbButKeepsWholeOnItsHalf) {
    stick->floating = true;
    // Lies on the left half, which the floating stick also listens to, to show that a button there
    // goes first.
    Button& fire = ui.button("fire", {400, 700});
    int clicks = 0;
    fire.addListener([&] { ++clicks; });
    ui.frame();
    const float half = ui.input.screenSize().x / 2;
    struct Case {
        const char* name;
        Vec2 thumb;       // canvas point, y up
        Vec2 baseCentre;  // where the base comes to, canvas point
    };
    // The base is kept half its size, 150, from every edge of its half. With a half of 960 a thumb
    // at x = 930 puts the centre at 810, and the corner gives (150, 150).
    const Case cases[] = {
        {"open ground", {600, 500}, {600, 500}},
        {"the corner", {20, 10}, {150, 150}},
        {"against the middle", {half - 30, 500}, {half - 150, 500}},
    };
    const UiNode* node = ui.ui.nodeOf(stick->gameObject());
    ASSERT_NE(node, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.input.touchDown(1, ui.screenPoint(c.thumb));
        ui.frame();
        ASSERT_TRUE(stick->held());
        const ScreenRect base = stick->baseRect(node->rect);
        const Vec2 expected = ui.screenPoint(c.baseCentre);
        EXPECT_NEAR(base.x + base.w / 2, expected.x, 0.5f);
        EXPECT_NEAR(base.y + base.h / 2, expected.y, 0.5f);
        ui.input.touchUp(1, ui.screenPoint(c.thumb));
        ui.frame();
        EXPECT_FALSE(stick->held());
        // Once let go, the base returns to where the layout puts it.
        expectRect(stick->baseRect(node->rect), node->rect);
    }

    ui.tap(1, {400, 700});
    EXPECT_EQ(clicks, 1) << "a button on the stick's half still takes its touch";
    EXPECT_FALSE(stick->held());
    ui.input.touchDown(2, ui.screenPoint({half + 100, 500}));
    ui.frame();
    EXPECT_FALSE(stick->held()) << "the other half is not the stick's";
}

TEST_F(JoystickTest, OneFingerSteersWhileAnotherPressesAButton) {
    Button& fire = ui.button("fire", {1700, 250}, {180, 180});
    int shots = 0;
    fire.addListener([&] { ++shots; });
    ui.frame();

    ui.input.touchDown(1, at({0, 0}));
    // Down and move arrive in one frame, together with the second finger's touch, so the two must
    // be told apart by their ids.
    ui.input.touchMove(1, at({150, 0}));
    ui.input.touchDown(2, ui.screenPoint({1700, 250}));
    ui.frame();
    expectAxes(1, 0);
    EXPECT_TRUE(fire.pressedLook());
    // The button looks pressed as soon as it is touched but fires when the finger lifts.
    EXPECT_EQ(shots, 0);

    ui.input.touchUp(2, ui.screenPoint({1700, 250}));
    ui.frame();
    EXPECT_EQ(shots, 1);
    expectAxes(1, 0);

    // A second finger landing on a held joystick does not take it over.
    ui.input.touchDown(4, at({0, 150}));
    ui.frame();
    expectAxes(1, 0);
    // The stick remembers which finger holds it, so finger 4 neither moves it nor replaces finger
    // 1.
    EXPECT_EQ(*stick->pointer(), 1);

    ui.input.touchUp(1, at({150, 0}));
    ui.frame();
    expectAxes(0, 0);
}

TEST_F(JoystickTest, HidingItLetsGo) {
    ui.input.touchDown(1, at({150, 0}));
    ui.frame();
    expectAxes(1, 0);
    stick->gameObject().SetActive(false);
    // No frame runs in between: hiding must clear the axes at once, or a hidden stick would go on
    // steering.
    expectAxes(0, 0);
    stick->gameObject().SetActive(true);
    // Finger 1 is still down, but a touch that began before the stick came back does not take hold
    // of it again.
    ui.frame();
    expectAxes(0, 0);
    EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace pb::test
