// A recording of the input, played back, gives the UI and the world the very same input every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/audio/headless_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/host/input_recorder.h"
#include "engine/host/script_player.h"

namespace pb {
namespace {

// Everything the input state shows a reader, one frame as one line of text.
std::string picture(const InputState& input) {
    std::ostringstream out;
    // A key counts if it is held or was pressed this frame. One that went down and up within the
    // frame therefore still shows, as "pressed" without "down".
    for (size_t code = 0; code < InputState::kKeyCount; ++code)
        if (input.keyDown(int(code)) || input.keyPressed(int(code)))
            out << "key " << code << (input.keyDown(int(code)) ? " down" : "")
                << (input.keyPressed(int(code)) ? " pressed" : "") << "; ";
    // The button's index is followed directly by its down and pressed digits: button 0, held and
    // newly pressed, reads "pad 011".
    for (size_t b = 0; b < size_t(PadButton::Count); ++b)
        if (input.padDown(PadButton(b)) || input.padPressed(PadButton(b)))
            out << "pad " << b << input.padDown(PadButton(b)) << input.padPressed(PadButton(b)) << "; ";
    // Nine significant digits tell any two different floats apart. The default six would print
    // -0.70710677 as -0.707107 and hide a small loss in the recording. It is set before the stick,
    // so pointer and mouse positions get it too.
    out.precision(9);
    out << "stick " << input.rawStick().x << "," << input.rawStick().y << "; ";
    for (const Pointer& p : input.pointers())
        out << "pointer " << p.id << " at " << p.position.x << "," << p.position.y << " from "
            << p.downPosition.x << "," << p.downPosition.y << " " << p.began << p.moved << p.ended
            << p.cancelled << "; ";
    // With no mouse position the part is left out, so a mouse that has left differs from one at
    // 0,0.
    if (auto mouse = input.mousePosition()) out << "mouse " << mouse->x << "," << mouse->y;
    return out.str();
}

// Keeps each frame's input as text, because the state itself goes on changing. Entry f belongs to
// the f-th frame played since the observer was added.
class Pictures final : public FrameObserver {
public:
    void inputGathered(const World&, const InputState& input) override { frames.push_back(picture(input)); }
    std::vector<std::string> frames;
};

// Plays the given hands, one function a frame.
class Hands final : public InputDriver {
public:
    explicit Hands(std::vector<std::function<void(InputState&)>> frames) : frames_(std::move(frames)) {}
    void drive(const World& world, InputState& input) override {
        // The world's frame count picks the function, so the list must start at frame 0. Once the
        // list runs out, the input is left as it is.
        uint64_t frame = world.time().frameCount;
        if (frame < frames_.size()) frames_[frame](input);
    }

private:
    std::vector<std::function<void(InputState&)>> frames_;
};

class InputRecordingTest : public testing::Test {
protected:
    // One complete game with its own host, so a replay inherits nothing from the recording. The
    // frontend keeps a pointer to the pictures member, so a Run has to stay where it was built.
    struct Run {
        GameHost host{{PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>("")};
        Frontend frontend{host};
        Pictures pictures;
        Run() {
            EXPECT_TRUE(host.scenes().loadFirst("arena").empty());
            frontend.observers.push_back(&pictures);
        }
        void frames(size_t n) {
            for (size_t i = 0; i < n; ++i) frontend.frame(1.0f / 60);
        }
    };

    std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "recording.jsonl";
};

TEST_F(InputRecordingTest, EveryKindOfInputComesBackAsItWasOnEachFrame) {
    using S = InputState;
    // Each function is one frame, and what it leaves held carries over: W goes down in frame 0 and
    // is released in frame 4. There are nine functions for ten frames, so the last frame checks
    // input that nobody touches.
    Hands hands({
        [](S& in) {
            in.pressKey("J");  // down and up within the frame
            in.holdKey("W");
        },
        [](S& in) {
            in.touchDown(3, {100.25f, 200});
        },
        [](S& in) {
            in.touchMove(3, {150, 210.5f});
            in.touchDown(4, {900, 100});  // a quick tap, down and up in one frame
            in.touchUp(4, {901, 100});
            in.mouseMove({640.5f, 360.25f});
        },
        [](S& in) {
            in.touchUp(3, {151, 211});
            in.padButton(PadButton::A, true);
            in.setGamepadAxis(PadAxis::LeftX, 0.3f);
            // This value needs more than six digits, so it comes back equal only if the recording
            // keeps the float's full precision.
            in.setGamepadAxis(PadAxis::LeftY, -0.70710677f);
        },
        [](S& in) {
            in.releaseKey("W");
            in.padButton(PadButton::A, false);
            in.padButton(PadButton::Start, true);
            in.padButton(PadButton::Start, false);
            in.mouseDown({10, 20});
        },
        [](S& in) {
            in.mouseMove({30, 40});
            in.holdKey("S");
            in.touchDown(7, {500, 500});
        },
        [](S& in) {
            // S, touch 7 and the mouse button are all still down here. D is held after the
            // release, so it starts fresh in the same frame.
            in.releaseAll();  // the window lost focus
            in.holdKey("D");
        },
        [](S& in) {
            // D is down both before and after this frame. Only the pressed flag shows the
            // difference, so comparing held keys alone would miss it.
            in.releaseKey("D");  // let go and pressed again within the frame
            in.holdKey("D");
        },
        [](S& in) { in.mouseLeave(); },
    });
    std::vector<std::string> recorded;
    {
        // The block ends the recording game and its recorder before the file is read back. The
        // pictures are copied out first because they go with the run.
        Run run;
        std::string error;
        auto recorder = InputRecorder::open(file, ScriptHeader{"test", 1, "arena", "", {}, {}, {}}, &error);
        ASSERT_TRUE(recorder) << error;
        run.frontend.driver = &hands;
        run.frontend.observers.push_back(recorder.get());
        run.frames(10);
        // The count passed here becomes the frame of the closing End event: ten frames, 0 to 9,
        // end at 10.
        ASSERT_TRUE(recorder->finish(run.host.world().time().frameCount));
        recorded = run.pictures.frames;
    }
    ContentErrors errors;
    auto script = readInputScript(file, errors);
    ASSERT_TRUE(script) << errors.front().text();
    EXPECT_EQ(script->events.back().verb, ScriptVerb::End);
    EXPECT_EQ(script->events.back().frame, 10u);

    Run replay;
    // The script is moved into the player, so the checks on its events have to come before this.
    ScriptPlayer player(std::move(*script), replay.host.application());
    replay.frontend.driver = &player;
    replay.frames(10);
    EXPECT_FALSE(player.error());
    // Stops the test if the lengths differ, because the loop below indexes both lists by the
    // recorded one's size.
    ASSERT_EQ(replay.pictures.frames.size(), recorded.size());
    for (size_t f = 0; f < recorded.size(); ++f)
        EXPECT_EQ(replay.pictures.frames[f], recorded[f]) << "frame " << f;
}

TEST_F(InputRecordingTest, ATapAtAnObjectNotOnScreenStopsThePlayWithItsLine) {
    {
        std::ofstream(file)
            << "{}\n{\"frame\": 2, \"tap\": \"noSuchButton\"}\n{\"frame\": 3, \"press\": \"B\"}\n";
    }
    ContentErrors errors;
    auto script = readInputScript(file, errors);
    // Reading succeeds even though no such button exists: whether a name is on screen is decided
    // only when the tap is played.
    ASSERT_TRUE(script);
    Run run;
    ScriptPlayer player(std::move(*script), run.host.application());
    run.frontend.driver = &player;
    // Four frames are 0 to 3, so the press of B in frame 3 would have had its turn.
    run.frames(4);
    ASSERT_TRUE(player.error());
    EXPECT_EQ(player.error()->text(),
              file.string() + ":2: no UI object named \"noSuchButton\" is on screen at frame 2");
    EXPECT_TRUE(run.host.application().quitRequested());
    EXPECT_FALSE(run.frontend.input.keyDown("B")) << "nothing after the failure is played";
}

}  // namespace
}  // namespace pb
