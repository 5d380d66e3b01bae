/*
 * Feeds hand-made SDL events to an InputState and checks the pointers, keys and movement axes it
 * derives from them. No window or device is needed, since handle() takes each event directly.
 * State builds up from event to event, and beginFrame() marks the step to a new frame: it ends
 * what lasts one frame, such as a press or a pointer's beginning, and keeps what is still held.
 * Positions go from SDL's units to display pixels and then to the game's view, so the display must
 * be set before pointer events arrive.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/input.h"

namespace pb {
namespace {

// Only the scancode names the key here; the zeroed event leaves the key symbol and modifiers
// empty.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, whose
// positions are in window points.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The `which` value tells a real mouse from the one SDL imitates for touches, marked
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A window of 960 x 540 points drawn at twice that many pixels, as on a high-density screen.
class InputTest : public testing::Test {
protected:
    void SetUp() override { input.setDisplay({960, 540}, {1920, 1080}); }
    InputState input;
};

TEST_F(InputTest, FingersAndTheMouseBecomePointersInPixels) {
    input.handle(fingerEvent(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    input.handle(fingerEvent(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
    input.handle(mouseButton(true, 100, 50));
    // The mouse SDL makes up from a touch is not a second pointer.
    input.handle(mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID));
    // Two fingers and the real mouse. ASSERT stops the test here, as the lines below read through
    // pointers that would be null.
    ASSERT_EQ(input.pointers().size(), 3u);
    // 0.25 * 1920 = 480 and 0.5 * 1080 = 540, while the mouse's points are doubled: (100, 50)
    // becomes (200, 100).
    EXPECT_EQ(input.pointer(7)->position, (Vec2{480, 540}));
    EXPECT_EQ(input.pointer(8)->position, (Vec2{1440, 540}));
    EXPECT_EQ(input.pointer(kMousePointer)->position, (Vec2{200, 100}));
    EXPECT_TRUE(input.pointer(7)->began);

    // Ends the first frame, so `began` must go out while both fingers stay down.
    input.beginFrame();
    input.handle(fingerEvent(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    input.handle(fingerEvent(SDL_FINGERUP, 8, 0.75f, 0.5f));
    EXPECT_FALSE(input.pointer(7)->began);
    EXPECT_TRUE(input.pointer(7)->moved);
    // A move changes the position but not where the touch began.
    EXPECT_EQ(input.pointer(7)->downPosition, (Vec2{480, 540}));
    // A lifted finger stays in the list for the rest of the frame, so that the game can see it
    // end; the next beginFrame() removes it.
    EXPECT_TRUE(input.pointer(8)->ended);

    input.beginFrame();
    EXPECT_EQ(input.pointer(8), nullptr);
    EXPECT_EQ(input.pointers().size(), 2u);
}

TEST_F(InputTest, InALetterboxedViewPositionsAreMeasuredFromItsCorner) {
    input.setDisplay({540, 1170}, {540, 1170});
    // The view is 304 high and centred in 1170: (1170 - 304) / 2 = 433 pixels of margin above it.
    input.setView({0, 433}, {540, 304});
    EXPECT_EQ(input.screenSize(), (Vec2{540, 304}));
    EXPECT_EQ(input.displaySize(), (Vec2{540, 1170}));
    // Points and pixels are equal here, so only the margin counts: 500 - 433 = 67.
    input.handle(mouseButton(true, 100, 500));
    input.handle(fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.1f));  // in the margin above: off the screen
    EXPECT_EQ(input.pointer(kMousePointer)->position, (Vec2{100, 67}));
    // 0.1 * 1170 - 433 = -316. The position is not clamped, so the caller can tell that it is
    // outside the view.
    EXPECT_LT(input.pointer(3)->position.y, 0);

    input.setDisplay({960, 540}, {1920, 1080});  // a new display shows the game whole again
    EXPECT_EQ(input.screenSize(), (Vec2{1920, 1080}));
}

TEST_F(InputTest, KeysArePressedOnceAndHeldUntilReleased) {
    input.handle(keyEvent(SDL_SCANCODE_E, true));
    EXPECT_TRUE(input.keyPressed("E"));
    EXPECT_TRUE(input.keyDown("e"));
    input.beginFrame();
    input.handle(keyEvent(SDL_SCANCODE_E, true, true));  // auto-repeat
    // An auto-repeat is no new press, though the key still counts as held.
    EXPECT_FALSE(input.keyPressed("E"));
    EXPECT_TRUE(input.keyDown("E"));
    input.handle(keyEvent(SDL_SCANCODE_E, false));
    EXPECT_FALSE(input.keyDown("E"));

    EXPECT_EQ(InputState::keyCode("AC_Back"), int(SDL_SCANCODE_AC_BACK));
    // An unknown name gives -1, and asking whether such a key is down must answer no and not look
    // up a key by that number.
    EXPECT_EQ(InputState::keyCode("Spce"), -1);
    EXPECT_FALSE(input.keyDown("Spce"));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    input.handle(keyEvent(SDL_SCANCODE_W, true));
    input.handle(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.padButton(PadButton::A, true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(focus);
    EXPECT_FALSE(input.keyDown("W"));
    EXPECT_FALSE(input.padDown(PadButton::A));
    // With W or the pad still counted as held, the player would go on moving while the window is
    // in the background.
    EXPECT_EQ(input.moveAxes(), (Vec2{}));
    ASSERT_NE(input.pointer(1), nullptr);
    // The finger is ended, not dropped at once, so whatever follows it gets to let go; `cancelled`
    // sets this apart from a real lift.
    EXPECT_TRUE(input.pointer(1)->ended);
    EXPECT_TRUE(input.pointer(1)->cancelled);
}

TEST_F(InputTest, TheGamepadStickPointsUpAndTheDPadSteersToo) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick axis runs down and the game's runs up, so the sign flips. The lowest value is
    // one further from zero than the highest, yet the result must be exactly 1.
    axis.caxis.value = -32768;  // pushed away from the player
    input.handle(axis);
    EXPECT_EQ(input.moveAxes(), (Vec2{0, 1}));

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    input.handle(button);
    EXPECT_TRUE(input.padPressed(PadButton::DPadLeft));
    EXPECT_EQ(input.moveAxes(), (Vec2{-1, 0}));  // the d-pad over the stick, like the keys
}

TEST_F(InputTest, TheBackActionComesFromEscapeAndroidBackAndTheGamepad) {
    EXPECT_FALSE(input.backPressed());
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        // A new frame for each source, so that a press left over from the one before cannot pass
        // for this one.
        input.beginFrame();
        input.handle(keyEvent(code, true));
        EXPECT_TRUE(input.backPressed());
        input.handle(keyEvent(code, false));
    }
    for (PadButton b : {PadButton::B, PadButton::Back}) {
        input.beginFrame();
        input.padButton(b, true);
        EXPECT_TRUE(input.backPressed());
        input.padButton(b, false);
    }
    input.beginFrame();
    EXPECT_FALSE(input.backPressed());
}

TEST(PadButtonNameTest, NamesIgnoreCaseAndUnderscores) {
    EXPECT_EQ(padButtonFromName("A"), PadButton::A);
    EXPECT_EQ(padButtonFromName("left_shoulder"), PadButton::LeftShoulder);
    EXPECT_EQ(padButtonFromName("RightShoulder"), PadButton::RightShoulder);
    // A name that fits no button gives an empty result, not some default button.
    EXPECT_EQ(padButtonFromName("Z"), std::nullopt);
}

}  // namespace
}  // namespace pb
