/*
 * Feeds a loaded script into the input state, frame by frame. On each call drive first applies the
 * releases that have come due in later_, then the script's own lines from next_ onwards, all
 * through apply. A press, pad or touch line that carries an "up" frame goes on to letGoLater,
 * which releases at once or queues the release; a tap is rewritten as such a touch. Once error_ is
 * set, both loops stay shut.
 */
#include "engine/host/script_player.h"

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_system.h"

namespace pb {

namespace {
// Canvas-relative to pixels in double, so that a position a recording took from pixels comes back
// as exactly the same float.
Vec2 pixels(const ScriptEvent& e, const InputState& input) {
    Vec2 screen = input.screenSize();
    return {float(e.x * double(screen.x)), float(e.y * double(screen.y))};
}
}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script, Application& application)
    : script_(std::move(script)), application_(application) {}

void ScriptPlayer::drive(const World& world, InputState& input) {
    uint64_t frame = world.time().frameCount;
    // Due releases go first, so a key that is let go and pressed again on the same frame ends up
    // down. The event is copied out because erasing its entry destroys it.
    while (!error_ && !later_.empty() && later_.begin()->first <= frame) {
        ScriptEvent e = later_.begin()->second;
        later_.erase(later_.begin());
        apply(e, frame, world, input);
    }
    // Relies on the events being sorted by frame: the first one still in the future holds back
    // everything after it.
    while (!error_ && next_ < script_.events.size() && script_.events[next_].frame <= frame)
        apply(script_.events[next_++], frame, world, input);
}

void ScriptPlayer::letGoLater(const ScriptEvent& down, ScriptVerb verb, uint64_t frame, const World& world,
                              InputState& input) {
    // The copy keeps the key, button or finger and the position, so a lift lands where the touch
    // did. Callers check that down.up is set before they come here.
    ScriptEvent up = down;
    up.verb = verb;
    up.up.reset();
    // With up equal to the press frame, both happen within this one call, which is how a recorded
    // tap shorter than a frame is played back.
    if (*down.up <= frame)
        apply(up, frame, world, input);
    else
        later_.emplace(*down.up, std::move(up));
}

void ScriptPlayer::apply(const ScriptEvent& e, uint64_t frame, const World& world, InputState& input) {
    switch (e.verb) {
        case ScriptVerb::Press:
            input.setKey(e.key, true);
            if (e.up) letGoLater(e, ScriptVerb::Release, frame, world, input);
            break;
        case ScriptVerb::Release:
            input.setKey(e.key, false);
            break;
        case ScriptVerb::Pad:
            input.padButton(e.pad, true);
            if (e.up) letGoLater(e, ScriptVerb::PadRelease, frame, world, input);
            break;
        case ScriptVerb::PadRelease:
            input.padButton(e.pad, false);
            break;
        case ScriptVerb::Touch:
            if (e.finger == kMousePointer)
                input.mouseDown(pixels(e, input));
            else
                input.touchDown(e.finger, pixels(e, input));
            if (e.up) letGoLater(e, ScriptVerb::Lift, frame, world, input);
            break;
        case ScriptVerb::Move:
        case ScriptVerb::Mouse:
            // A Mouse line moves the mouse whatever its finger field holds; a Move line does so
            // only for the mouse pointer's id.
            if (e.finger == kMousePointer || e.verb == ScriptVerb::Mouse)
                input.mouseMove(pixels(e, input));
            else
                input.touchMove(e.finger, pixels(e, input));
            break;
        case ScriptVerb::Lift:
            if (e.finger == kMousePointer)
                input.mouseUp(pixels(e, input));
            else
                input.touchUp(e.finger, pixels(e, input));
            break;
        case ScriptVerb::Stick:
            input.setGamepadAxis(PadAxis::LeftX, float(e.x));
            input.setGamepadAxis(PadAxis::LeftY, float(e.y));
            break;
        case ScriptVerb::AimStick:
            input.setGamepadAxis(PadAxis::RightX, float(e.x));
            input.setGamepadAxis(PadAxis::RightY, float(e.y));
            break;
        case ScriptVerb::Tap:
            tap(e, world, input);
            break;
        case ScriptVerb::MouseLeave:
            input.mouseLeave();
            break;
        case ScriptVerb::ReleaseAll:
            input.releaseAll();
            break;
        case ScriptVerb::End:
            break;
    }
}

void ScriptPlayer::tap(const ScriptEvent& e, const World& world, InputState& input) {
    GameObject* object = world.Find(e.object);
    const UiSystem* ui = world.service<UiSystem>();
    // The node is null if the object is not found, if the world has no UI service, or if the UI
    // has no node for it; each case ends the run below.
    const UiNode* node = object && ui ? ui->nodeOf(*object) : nullptr;
    if (!node) {
        error_ = ContentError{
            script_.file,
            e.line,
            0,
            {},
            "no UI object named \"" + e.object + "\" is on screen at frame " + std::to_string(e.frame)};
        application_.Quit();
        return;
    }
    Vec2 screen = input.screenSize();
    ScriptEvent down = e;
    down.verb = ScriptVerb::Touch;
    down.finger = kTapFinger;
    // The centre is stored as a fraction of the screen because pixels() multiplies it back: a rect
    // at x 100, 60 wide, on a 1280 wide screen gives 130 / 1280, and so pixel 130.
    down.x = (double(node->rect.x) + double(node->rect.w) / 2) / double(screen.x);
    down.y = (double(node->rect.y) + double(node->rect.h) / 2) / double(screen.y);
    // Since apply below is given e.frame as the current frame, this is always later and the lift
    // is queued: a tap on frame 40 lifts on 41, in the next call to drive at the earliest.
    down.up = e.frame + 1;
    apply(down, e.frame, world, input);
}

}  // namespace pb
