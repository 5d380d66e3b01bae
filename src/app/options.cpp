/*
 * Turns argv into an Options value, or into no options and an exit code. Most flags bind straight
 * to a field of Options; those that need converting, or whose presence matters, land in locals
 * first and are copied over once CLI11 has accepted the whole line. Checks on one value are mostly
 * CLI11 validators, while the KEY=VALUE and WIDTHxHEIGHT texts and the rules that join two flags
 * are checked after the parse. The small number readers at the top accept a text only when all of
 * it is a number.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/platform/settings_format.h"

namespace pb {

namespace {
// from_chars stops at the first character it cannot use, so the end is compared too: "12px" fails,
// though `out` then already holds 12. A number too big for an int is reported through `ec`.
bool parseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}
// A finite decimal number, written as from_chars reads one: no space, no '+', no hexadecimal. The
// browser build's library has no from_chars for floating point; strtod reads the same in the "C"
// locale the game never leaves.
bool parseFinite(std::string_view text, double& out) {
    // strtod alone would skip leading space and take '+', "inf", "nan" and "0x10". The first
    // character and the search for x rule those out; "-inf" gets past here and is stopped by
    // isfinite below.
    if (text.empty() ||
        !(text.front() == '-' || text.front() == '.' || std::isdigit((unsigned char)text.front())) ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    out = std::strtod(copy.c_str(), &end);
    return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(out);
}
// Finiteness is tested again after narrowing: 1e39 is a fine double but lies beyond the largest
// float, about 3.4e38.
bool parseFloat(std::string_view text, float& out) {
    double value = 0;
    if (!parseFinite(text, value)) return false;
    out = float(value);
    return std::isfinite(out);
}
// Digits with an optional sign: an int, whatever its size, never a float.
bool looksWhole(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// NaN passes every comparison-based check, and infinity is no bound.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        // CLI11 takes an empty string from a validator as acceptance and any other text as the
        // error to show.
        double value = 0;
        if (!parseFinite(text, value)) return "Value " + text + " is not a finite number";
        return {};
    },
    "FINITE");
}  // namespace

// Splits at the first '=', which must have at least one character before it. `error` must not be
// null: each failure writes through it.
std::optional<SettingOverride> parseSettingOverride(const std::string& text, std::string* error) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        *error = "--set " + text + ": expected KEY=VALUE";
        return std::nullopt;
    }
    SettingOverride o{text.substr(0, eq), 0};
    if (std::string problem = settingsKeyProblem(o.key); !problem.empty()) {
        *error = "--set: " + problem;
        return std::nullopt;
    }
    std::string_view value(text.data() + eq + 1, text.size() - eq - 1);
    int i;
    float f;
    // The order of these tests decides the type stored: 5 becomes an int and 5.0 a float.
    // 3000000000 does not fit an int and is refused by looksWhole, before parseFloat could accept
    // it as a rounded float. An empty value falls through to the last message.
    if (parseInt(value, i)) {
        o.value = i;
    } else if (looksWhole(value)) {
        *error = "--set " + text + ": the int is out of range";
        return std::nullopt;
    } else if (parseFloat(value, f)) {
        o.value = f;
    } else {
        *error = "--set " + text + ": the value must be an int or a float";
        return std::nullopt;
    }
    return o;
}

// "1280x720" splits at the first x into 1280 and 720. Both halves must be whole ints, so
// "1280x720x2" fails on its second half, "720x2".
std::optional<WindowSize> parseWindowSize(const std::string& text, std::string* error) {
    constexpr int kSmallest = 160, kLargest = 8192;
    auto x = text.find_first_of("xX");
    WindowSize size;
    if (x == std::string::npos || !parseInt(std::string_view(text).substr(0, x), size.width) ||
        !parseInt(std::string_view(text).substr(x + 1), size.height)) {
        *error = "--window " + text + ": expected WIDTHxHEIGHT, as 1280x720";
        return std::nullopt;
    }
    // Both limits are allowed values. parseInt accepts a minus sign, so negative sizes are turned
    // away here.
    if (size.width < kSmallest || size.height < kSmallest || size.width > kLargest ||
        size.height > kLargest) {
        *error = "--window " + text + ": each side must be from " + std::to_string(kSmallest) + " to " +
                 std::to_string(kLargest);
        return std::nullopt;
    }
    return size;
}

ParsedOptions parseOptions(int argc, char** argv) {
    CLI::App app{"Packbreaker: a 2D action game. Without flags it opens a window at the main menu."};
    Options o;
    // CLI11 writes to these by reference during the parse, so they must stay in scope until it is
    // done.
    uint64_t frames = 0;
    double seconds = 0;
    std::string scene;
    std::vector<std::string> sets;
    std::string window;
    app.add_flag("--headless", o.headless, "run without a window or sound device");
    app.add_flag("--autoplay", o.autoplay, "let the built-in pilot play, through the player's own inputs");
    app.add_flag("--fixed-step", o.fixedStep,
                 "in a window, advance the game 1/60 s per frame whatever the clock says, so the run "
                 "plays out exactly as it does headless");
    auto* framesOpt = app.add_option("--frames", frames, "stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOpt = app.add_option("--seconds", seconds, "stop after S seconds of game time")
                           ->check(kFinite & CLI::PositiveNumber);
    // The command line may bound a run by frames or by game time, not both.
    framesOpt->excludes(secondsOpt);
    auto* sceneOpt = app.add_option("--scene", scene, "start in this scene (name or build index)");
    app.add_option("--data-dir", o.dataDir, "keep the saved settings in DIR");
    app.add_option("--content", o.contentDir, "read the game's content from DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--sound-dir", o.soundDir, "read the sound clips from DIR")->check(CLI::ExistingDirectory);
    auto* seedOpt = app.add_option("--seed", o.seed, "seed of the random numbers");
    // Repeated --set flags add up in the order given, including several for the same key.
    app.add_option("--set", sets, "write the saved setting KEY=VALUE (int or float) before the first scene")
        ->take_all();
    app.add_option("--dump-state", o.dumpState, "write a JSON summary of the game to FILE at the end");
    app.add_option("--hash-every", o.hashEvery, "list the state hash every N frames in the state dump")
        ->check(CLI::PositiveNumber);
    app.add_option("--record", o.record, "write every input the game consumes to FILE, frame by frame");
    // A script and the pilot cannot both play. The exclusion looks --autoplay up by name, so that
    // flag has to be added before this one.
    app.add_option("--replay,--input", o.replay,
                   "play the inputs of a recording or a hand-written script back on their frames")
        ->check(CLI::ExistingFile)
        ->excludes("--autoplay");
    app.add_option("--font", o.font, "draw text with this TrueType font instead of DejaVu Sans")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame to FILE (needs a window)");
    app.add_option("--draw-from", o.drawFrom,
                   "in a window, draw only frame N (the first is 1) and later ones: a screenshot needs "
                   "no more")
        ->check(CLI::PositiveNumber);
    auto* windowOpt = app.add_option(
        "--window", window, "open the window at WIDTHxHEIGHT (headless: lay the screen out at that size)");
    app.add_flag("--balance", o.balance,
                 "play every level (or --scene) headless with the pilot and with an idle player over "
                 "--seeds seeds, print the table and write it as balance.json and balance.png");
    app.add_option("--seeds", o.seeds, "how many seeds --balance plays, from --seed on")
        ->check(CLI::Range(1, 1000));
    app.add_option("--jobs", o.jobs, "how many processes --balance runs at once")->check(CLI::Range(1, 64));
    app.add_option("--balance-out", o.balanceOut, "the folder --balance writes its files to");
    std::string ads, store;
    // IsMember limits the text to these words, so parseAdvertOutcome is not handed anything else;
    // --store works the same way.
    app.add_option("--ads", ads,
                   "answer every advert: complete, skip, fail-load, fail-show or off (no adverts)")
        ->check(CLI::IsMember({"complete", "skip", "fail-load", "fail-show", "off"}));
    app.add_option("--store", store, "answer every purchase sheet: complete, cancel or fail")
        ->check(CLI::IsMember({"complete", "cancel", "fail"}));
    app.add_option("--stop-at", o.stopAt,
                   "for crash tests: the process stops itself (SIGSTOP) on reaching this point "
                   "(purchase-granted, purchase-saved)")
        ->check(CLI::IsMember({"purchase-granted", "purchase-saved"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a ParseError as well, with code 0. That 0 is kept, and its
        // various error codes all become 2.
        int printed = app.exit(e);  // the help text or the error, on the right stream
        return {std::nullopt, printed == 0 ? 0 : 2};
    }
    // Both stay unset when their flag is absent, which lets replayOptions fill them from a
    // script's header.
    if (!ads.empty()) o.ads = parseAdvertOutcome(ads);
    if (!store.empty()) o.store = parsePurchaseOutcome(store);
    // The option object, not the value, tells whether a flag was given. Without it the optional
    // stays empty, so a replay can supply the scene or the bound.
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    if (*sceneOpt) o.scene = scene;
    // The seed has a default of 1, so its value cannot show whether it was asked for;
    // replayOptions needs to know.
    o.seedGiven = bool(*seedOpt);
    // The first bad setting ends the parse with code 2, and no options are returned.
    for (const auto& s : sets) {
        std::string error;
        auto parsed = parseSettingOverride(s, &error);
        if (!parsed) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return {std::nullopt, 2};
        }
        o.settings.push_back(*parsed);
    }
    // Left unset without the flag: RecordedPlay::start then lets a headless replay take the
    // recording's screen size.
    if (*windowOpt) {
        std::string error;
        o.window = parseWindowSize(window, &error);
        if (!o.window) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return {std::nullopt, 2};
        }
    }
    // With --frames 100, --draw-from 100 still draws the last frame and 101 is refused. Under
    // --seconds the number of frames is not known here, so nothing is compared.
    if (o.frames && o.drawFrom > *o.frames) {
        std::fprintf(stderr,
                     "--draw-from %llu is past the last frame (--frames %llu): nothing would be drawn\n",
                     static_cast<unsigned long long>(o.drawFrom), static_cast<unsigned long long>(*o.frames));
        return {std::nullopt, 2};
    }
    if (o.headless && !o.screenshot.empty()) {
        std::fprintf(stderr,
                     "--screenshot needs a window: drop --headless (use xvfb-run without a display)\n");
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace pb
