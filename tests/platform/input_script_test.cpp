// The input script format: what a recording writes reads back as the same inputs, and a bad line
// is refused with its file and line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/input_script.h"

namespace pb {
namespace {

// Feeds script text to the reader through a real file, because the messages under test begin with
// the file's path.
class InputScriptTest : public testing::Test {
protected:
    std::filesystem::path write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before the path is handed to the reader. Opening it also empties what an earlier
        // call wrote.
        std::ofstream(file) << text;
        return file;
    }
    std::optional<InputScript> read(const std::string& text) {
        // Errors are cleared first so that those found after a read belong to that read alone.
        errors.clear();
        return readInputScript(write(text), errors);
    }

    std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "script.jsonl";
    ContentErrors errors;
};

TEST_F(InputScriptTest, WrittenLinesReadBackAsTheSameInputs) {
    ScriptHeader header{"0.1.0",
                        42,
                        "level1",
                        "0123456789abcdef",
                        Vec2{1280, 720},
                        AdvertOutcome::FailShow,
                        PurchaseOutcome::Cancel};
    // The events are in order of frame, as the reader requires, and cover the awkward values: a
    // key code of 0, a negative zero, a third, and a mouse position outside the window.
    std::vector<ScriptEvent> events = {
        {.frame = 0, .verb = ScriptVerb::Press, .key = InputState::keyCode("J"), .up = 0},
        {.frame = 0, .verb = ScriptVerb::Press, .key = 0},  // a scancode without a name
        {.frame = 1, .verb = ScriptVerb::Stick, .x = double(0.70710677f), .y = -0.0},
        {.frame = 1, .verb = ScriptVerb::AimStick, .x = -1, .y = double(0.3f)},
        {.frame = 1, .verb = ScriptVerb::Pad, .pad = PadButton::LeftShoulder, .up = 9},
        {.frame = 2, .verb = ScriptVerb::Touch, .finger = 3, .x = 0.8, .y = 0.5, .up = 4},
        {.frame = 2, .verb = ScriptVerb::Move, .finger = kMousePointer, .x = 1.0 / 3, .y = 0.25},
        {.frame = 2, .verb = ScriptVerb::Mouse, .x = -3.5, .y = 12},  // dragged far out of the window
        {.frame = 3, .verb = ScriptVerb::Tap, .object = "alliesButton"},
        {.frame = 3, .verb = ScriptVerb::MouseLeave},
        {.frame = 3, .verb = ScriptVerb::ReleaseAll},
        {.frame = 7, .verb = ScriptVerb::End},
    };
    std::string text = scriptLine(header) + "\n";
    for (const auto& e : events) text += scriptLine(e) + "\n";
    auto script = read(text);
    // ASSERT, since the script is dereferenced from here on; its message takes the first error,
    // which a refused script has to have.
    ASSERT_TRUE(script) << errors.front().text();
    EXPECT_EQ(script->header.seed, 42u);
    EXPECT_EQ(script->header.scene, "level1");
    EXPECT_EQ(script->header.content, "0123456789abcdef");
    EXPECT_EQ(script->header.screen, (Vec2{1280, 720}));
    EXPECT_EQ(script->header.ads, AdvertOutcome::FailShow);
    EXPECT_EQ(script->header.store, PurchaseOutcome::Cancel);
    ASSERT_EQ(script->events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent &want = events[i], &got = script->events[i];
        SCOPED_TRACE(scriptLine(want));
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.verb, want.verb);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.pad, want.pad);
        EXPECT_EQ(got.finger, want.finger);
        // The stick is a float: its short decimal must come back as the very same float.
        if (want.verb == ScriptVerb::Stick || want.verb == ScriptVerb::AimStick) {
            // Compared as floats because the text is only long enough to single out a float. Read
            // as a double, 0.70710677 need not equal the widened float that was written.
            EXPECT_EQ(float(got.x), float(want.x));
            EXPECT_EQ(float(got.y), float(want.y));
        } else {
            // The other coordinates are doubles and must come back exact to the last bit, 1.0 / 3
            // included.
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
        }
        // Negative zero compares equal to zero, so the checks above would not notice a lost sign.
        EXPECT_EQ(std::signbit(got.y), std::signbit(want.y));
        EXPECT_EQ(got.object, want.object);
        EXPECT_EQ(got.up, want.up);
        EXPECT_EQ(got.line, int(i) + 2);
    }
    EXPECT_EQ(scriptLine(events[2]), R"({"frame":1,"stick":[0.70710677,-0.0]})")
        << "short, and exact as a float";
}

TEST_F(InputScriptTest, AHandWrittenScriptNeedsNoMoreThanItSays) {
    auto script = read(
        "{}\n"
        "\n"
        R"({"frame": 30, "press": "b"})"
        "\n"
        R"({"frame": 41, "touch": [0.8, 0.5], "up": 44})"
        "\n"
        R"({"frame": 60, "pad": "A"})"
        "\n");
    ASSERT_TRUE(script) << errors.front().text();
    EXPECT_FALSE(script->header.seed);
    ASSERT_EQ(script->events.size(), 3u);
    // The script says "b" and gets the code of "B", so key names are read without regard to case.
    EXPECT_EQ(script->events[0].key, InputState::keyCode("B"));
    EXPECT_FALSE(script->events[0].up) << "held until released";
    // A touch that names no finger gets finger 0.
    EXPECT_EQ(script->events[1].finger, 0);
    EXPECT_EQ(script->events[1].up, 44u);
    EXPECT_EQ(script->events[1].line, 4);
    EXPECT_EQ(script->events[2].pad, PadButton::A);
}

TEST_F(InputScriptTest, ABadLineIsRefusedWithItsFileAndLine) {
    struct Case {
        std::string text;
        std::string says;  // after "file:line"
    };
    const std::string header = "{\"seed\": 1}\n";
    const Case cases[] = {
        {"", ":1: the script is empty"},
        {header, ":1: the script has a header but no inputs"},
        {R"({"frame": 1, "press": "B"})", ":1: the first line must be the header"},
        {header + R"({"frame": 1, "press": "B")", ":2:"},
        {header + "[1, 2]", ":2: each line must be one JSON object"},
        {header + R"({"frame": 1, "press": "Bogus"})", ":2: unknown key \"Bogus\""},
        {header + R"({"frame": 1, "jump": true})", ":2: no input on this line"},
        {header + R"({"frame": 1, "press": "B", "tap": "x"})", ":2: one input a line"},
        {header + R"({"frame": 1, "press": "B", "finger": 2})", ":2: unknown field \"finger\""},
        {header + R"({"press": "B"})", ":2: the input has no \"frame\""},
        {header + R"({"frame": -1, "press": "B"})", ":2: \"frame\" must be a frame number"},
        {header + "{\"frame\": 5, \"press\": \"B\"}\n{\"frame\": 3, \"release\": \"B\"}",
         ":3: frame 3 comes after frame 5"},
        {header + R"({"frame": 5, "touch": [0.5, 0.5], "up": 4})", ":2: \"up\" is frame 4, before"},
        {header + R"({"frame": 5, "stick": [2, 0]})", ":2: \"stick\" must be two numbers in [-1, 1]"},
        {header + R"({"frame": 5, "touch": [0.5]})", ":2: \"touch\" must be two numbers"},
        {header + R"({"frame": 5, "pad": "z"})", ":2: unknown gamepad button"},
        {header + R"({"frame": 5, "touch": [0.5, 0.5], "finger": "nose"})", ":2: \"finger\" must be"},
        {header + R"({"frame": 5, "tap": ""})", ":2: \"tap\" must name a UI object"},
        {header + R"({"frame": 5, "end": 1})", ":2: \"end\" takes the value true"},
        {R"({"ads": "sometimes"})", ":1: \"ads\" must be complete, skip"},
        {R"({"seed": -3, "level": 2})"
         "\n"
         R"({"frame": 1, "end": true})",
         ":1: unknown field \"level\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(read(c.text));
        ASSERT_FALSE(errors.empty());
        // rfind with position 0 matches at the start alone, so the message must begin with the
        // path and the expected words but may go on after them.
        EXPECT_EQ(errors.front().text().rfind(file.string() + c.says, 0), 0u) << errors.front().text();
    }
}

TEST_F(InputScriptTest, EveryBadLineIsReported) {
    // The third line is a good input between two bad ones. Reading carries on past the first error
    // to find the last, yet one error is enough to refuse the whole script.
    EXPECT_FALSE(
        read("{}\n{\"frame\": 1, \"press\": \"Nope\"}\n{\"frame\": 2, \"press\": \"B\"}\n{\"frame\": 3}\n"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[1].line, 4);
}

}  // namespace
}  // namespace pb
