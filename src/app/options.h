#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/service_outcome.h"

namespace pb {

// A saved setting given on the command line, written before the first scene loads.
struct SettingOverride {
    std::string key;
    std::variant<int, float> value;
};

// The length of a frame of game time when the clock does not decide it (headless, --fixed-step).
inline constexpr float kFixedFrame = 1.0f / 60;

// The size a window opens at, in screen points.
struct WindowSize {
    int width = 1280;
    int height = 720;
};

struct Options {
    bool headless = false;
    bool autoplay = false;   // the built-in pilot plays
    bool fixedStep = false;  // window frames advance the game 1/60 s each, as headless ones do
    std::optional<uint64_t> frames;
    std::optional<double> seconds;     // game seconds
    std::optional<std::string> scene;  // a name or a build index, as given
    std::filesystem::path dataDir;     // empty: the platform's per-user folder
    std::filesystem::path contentDir;  // empty: found next to the executable or in the source tree
    std::filesystem::path soundDir;
    uint64_t seed = 1;
    bool seedGiven = false;  // on the command line, where it wins over a replay's own
    std::vector<SettingOverride> settings;
    std::filesystem::path dumpState;
    uint64_t hashEvery = 0;        // the state dump lists the state hash every N frames; 0: none
    std::filesystem::path record;  // every input the game consumes goes to this script
    std::filesystem::path replay;  // the script whose inputs are played back
    std::filesystem::path screenshot;
    // A window draws frames from this one on (the first is 1): a screenshot needs only its last.
    uint64_t drawFrom = 1;
    std::filesystem::path font;  // empty: DejaVu Sans through fontconfig
    // The window's size; headless, the size of the screen the UI is laid out for.
    std::optional<WindowSize> window;
    bool balance = false;  // measure the campaign instead of playing it
    int seeds = 10;
    int jobs = 4;                      // processes at once while measuring
    std::filesystem::path balanceOut;  // empty: the current folder
    // Who answers adverts and purchase sheets; unset, the saved settings or the player.
    std::optional<AdvertOutcome> ads;
    std::optional<PurchaseOutcome> store;
    std::string stopAt;  // a crash test's stop point
};

struct ParsedOptions {
    std::optional<Options> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

// Reads the command line. Help prints and exits 0; an unknown flag or a bad value prints a message
// naming it and exits 2.
ParsedOptions parseOptions(int argc, char** argv);

// "KEY=VALUE" with an int or float value; the problem is written to `error` otherwise.
std::optional<SettingOverride> parseSettingOverride(const std::string& text, std::string* error);

// "WIDTHxHEIGHT" in points, each side within what a display can show; the problem is written to
// `error` otherwise.
std::optional<WindowSize> parseWindowSize(const std::string& text, std::string* error);

}  // namespace pb
