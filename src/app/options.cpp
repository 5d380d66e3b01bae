#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

namespace pb {

namespace {
bool parseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}
bool parseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

std::optional<SettingOverride> parseSettingOverride(const std::string& text, std::string* error) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        *error = "--set " + text + ": expected KEY=VALUE";
        return std::nullopt;
    }
    SettingOverride o{text.substr(0, eq), 0};
    std::string_view value(text.data() + eq + 1, text.size() - eq - 1);
    int i;
    float f;
    if (parseInt(value, i)) {
        o.value = i;
    } else if (parseFloat(value, f)) {
        o.value = f;
    } else {
        *error = "--set " + text + ": the value must be an int or a float";
        return std::nullopt;
    }
    return o;
}

ParsedOptions parseOptions(int argc, char** argv) {
    CLI::App app{"Packbreaker: a 2D action game. Without flags it opens a window at the main menu."};
    Options o;
    uint64_t frames = 0;
    double seconds = 0;
    std::string scene;
    std::vector<std::string> sets;
    app.add_flag("--headless", o.headless, "run without a window or sound device");
    app.add_flag("--autoplay", o.autoplay, "let the built-in pilot play, through the player's own inputs");
    app.add_flag("--fixed-step", o.fixedStep,
                 "in a window, advance the game 1/60 s per frame whatever the clock says, so the run "
                 "plays out exactly as it does headless");
    auto* framesOpt = app.add_option("--frames", frames, "stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOpt =
        app.add_option("--seconds", seconds, "stop after S seconds of game time")->check(CLI::PositiveNumber);
    framesOpt->excludes(secondsOpt);
    auto* sceneOpt = app.add_option("--scene", scene, "start in this scene (name or build index)");
    app.add_option("--data-dir", o.dataDir, "keep the saved settings in DIR");
    app.add_option("--content", o.contentDir, "read the game's content from DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--sound-dir", o.soundDir, "read the sound clips from DIR")->check(CLI::ExistingDirectory);
    auto* seedOpt = app.add_option("--seed", o.seed, "seed of the random numbers");
    app.add_option("--set", sets, "write the saved setting KEY=VALUE (int or float) before the first scene")
        ->take_all();
    app.add_option("--dump-state", o.dumpState, "write a JSON summary of the game to FILE at the end");
    app.add_option("--hash-every", o.hashEvery, "list the state hash every N frames in the state dump")
        ->check(CLI::PositiveNumber);
    app.add_option("--record", o.record, "write every input the game consumes to FILE, frame by frame");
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
    std::string ads, store;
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
        int printed = app.exit(e);  // the help text or the error, on the right stream
        return {std::nullopt, printed == 0 ? 0 : 2};
    }
    if (!ads.empty()) o.ads = parseAdvertOutcome(ads);
    if (!store.empty()) o.store = parsePurchaseOutcome(store);
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    if (*sceneOpt) o.scene = scene;
    o.seedGiven = bool(*seedOpt);
    for (const auto& s : sets) {
        std::string error;
        auto parsed = parseSettingOverride(s, &error);
        if (!parsed) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return {std::nullopt, 2};
        }
        o.settings.push_back(*parsed);
    }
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
