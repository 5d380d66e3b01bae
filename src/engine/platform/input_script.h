#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/content_error.h"
#include "engine/platform/input.h"
#include "engine/platform/service_outcome.h"

namespace pb {

// A script of what a player did, one JSON object a line: a header, then each input on its frame.
//   {"version": "0.1.0", "seed": 7, "scene": "level1", "content": "9f2c...", "screen": [1280, 720]}
//   {"frame": 30, "press": "B"}                    a key goes down; held until "release" or "up"
//   {"frame": 32, "release": "B"}
//   {"frame": 40, "tap": "alliesButton"}           a finger on the UI object's centre, lifted next frame
//   {"frame": 41, "touch": [0.8, 0.5], "up": 44}   canvas-relative; "finger": N or "mouse" (default 0)
//   {"frame": 42, "move": [0.7, 0.5]}              and "lift" the same way
//   {"frame": 50, "stick": [1, 0]}                 the left stick, each axis in [-1, 1], y up
//   {"frame": 52, "aimStick": [0, 1]}              the right stick, the same way
//   {"frame": 60, "pad": "a", "up": 61}            a gamepad button; "padRelease" lets it go
//   {"frame": 70, "mouse": [0.5, 0.5]}             the mouse moves over the screen
//   {"frame": 75, "mouseLeave": true}              and leaves it
//   {"frame": 80, "releaseAll": true}              everything let go, as when the window loses focus
//   {"frame": 3600, "end": true}                   the run is over
// Every header field is optional in a hand-written script. Frames never go backwards; lines of one
// frame happen in file order.
enum class ScriptVerb : uint8_t {
    Press,
    Release,
    Pad,
    PadRelease,
    Touch,
    Move,
    Lift,
    Mouse,
    Stick,
    AimStick,
    Tap,
    MouseLeave,
    ReleaseAll,
    End
};

struct ScriptEvent {
    uint64_t frame = 0;
    ScriptVerb verb = ScriptVerb::End;
    int key = -1;                  // Press, Release: a scancode
    PadButton pad = PadButton::A;  // Pad, PadRelease
    int64_t finger = 0;            // Touch, Move, Lift; kMousePointer for the mouse
    double x = 0, y = 0;           // Touch, Move, Lift, Mouse: canvas-relative; Stick, AimStick: the axes
    std::string object{};          // Tap: the UI object's name
    std::optional<uint64_t> up{};  // Press, Pad, Touch: the frame it is let go
    int line = 0;                  // where it stands in its file
};

struct ScriptHeader {
    std::string version;
    std::optional<uint64_t> seed;
    std::string scene;
    std::string content;  // the content's hash, as contentHash writes it
    std::optional<Vec2> screen;
    // Who answered the adverts and purchase sheets, when the run chose it (--ads, --store).
    std::optional<AdvertOutcome> ads;
    std::optional<PurchaseOutcome> store;
};

struct InputScript {
    std::string file;  // as the messages name it
    ScriptHeader header;
    std::vector<ScriptEvent> events;  // in file order, so by frame
};

// The finger a "tap" puts down, out of the way of the fingers scripts number themselves.
inline constexpr int64_t kTapFinger = 1000;

// An hour of recorded play takes a few MiB; a script past this is no script.
inline constexpr std::size_t kMaxInputScriptBytes = 64 * 1024 * 1024;

// Reads a script; on any problem returns nothing and adds one error per bad line (file and line).
// Only a regular file is read: a FIFO nobody writes, or a device that never ends, is refused at once.
std::optional<InputScript> readInputScript(const std::filesystem::path& file, ContentErrors& errors);

// One line of the format, without its newline.
std::string scriptLine(const ScriptHeader& header);
std::string scriptLine(const ScriptEvent& event);

}  // namespace pb
