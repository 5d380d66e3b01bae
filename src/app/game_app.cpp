#include "app/game_app.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

#include "app/recorded_play.h"
#include "app/state_dump.h"
#include "app/window_loop.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/frontend.h"
#include "engine/game_host.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/stop_point.h"
#include "game/economy/game_services.h"
#include "game/game_types.h"
#include "game/pilot/pilot.h"

namespace pb {

namespace {

// Next to the executable first (an installed game), then the tree it was built from.
std::filesystem::path findFolder(const std::filesystem::path& given, const char* besideExecutable,
                                 const char* fromBuild) {
    if (!given.empty()) return given;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / besideExecutable;
        SDL_free(base);
        if (std::filesystem::is_directory(beside)) return beside;
    }
    return fromBuild;
}

void printErrors(const ContentErrors& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
}

void applySettings(GameHost& host, const std::vector<SettingOverride>& overrides) {
    SettingsStore* store = host.settings();
    for (const auto& o : overrides) {
        if (auto* i = std::get_if<int>(&o.value)) store->SetInt(o.key, *i);
        if (auto* f = std::get_if<float>(&o.value)) store->SetFloat(o.key, *f);
    }
    if (!overrides.empty()) store->save();
}

// The build index the player asked for, or -1 with a message.
int resolveScene(const BuildList& build, const std::optional<std::string>& asked) {
    if (!asked) return build.size() > 0 ? 0 : -1;
    const std::string& s = *asked;
    bool digits =
        !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    int index = digits && s.size() < 6 ? std::stoi(s) : build.indexOf(s);
    if (index < 0 || index >= build.size()) {
        std::string names;
        for (const auto& n : build.scenes()) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "unknown scene '%s'; the scenes are: %s (or their build index 0-%d)\n",
                     s.c_str(), names.c_str(), build.size() - 1);
        return -1;
    }
    return index;
}

}  // namespace

bool runBoundReached(const Options& options, const World& world) {
    const Time& t = world.time();
    if (options.frames && t.frameCount >= *options.frames) return true;
    // A paused game (time scale 0) would never reach its game-time bound; real time ends it too.
    if (options.seconds && (t.time >= *options.seconds || t.unscaledTime >= 2 * *options.seconds + 10))
        return true;
    return false;
}

int runGame(const Options& given) {
    std::optional<InputScript> script;
    if (!given.replay.empty() && !(script = readReplay(given.replay))) return 2;
    const Options options = script ? replayOptions(given, *script) : given;
    std::filesystem::path data = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    Log::init(ec ? std::filesystem::path{} : data / "packbreaker.log", true);
    registerGameTypes();

    GameHost::Options hostOptions{findFolder(options.contentDir, "content", PB_CONTENT_DIR), options.seed,
                                  data};
    std::filesystem::path sounds = findFolder(options.soundDir, "sounds", PB_SOUND_DIR);

    std::unique_ptr<Audio> audio;
    std::unique_ptr<WindowLoop> window;
    if (options.headless) {
        audio = std::make_unique<HeadlessAudio>(sounds);
    } else {
        window = WindowLoop::open(sounds, audio);
        if (!window) return 1;
    }
    auto* headlessAudio = dynamic_cast<HeadlessAudio*>(audio.get());
    GameHost host(hostOptions, std::move(audio));
    if (headlessAudio) headlessAudio->setClock(&host.world().time());
    if (!host.ok()) {
        printErrors(host.errors());
        return 1;
    }
    applySettings(host, options.settings);
    host.application().setOpensLinks(window != nullptr);
    GameServices services = installGameServices(host, {options.ads, options.store});
    setStopPoint(options.stopAt);

    int index = resolveScene(host.scenes().buildList(), options.scene);
    if (index < 0) return options.scene ? 2 : 1;
    ContentErrors errors = host.scenes().loadFirst(index);
    if (!errors.empty()) {
        printErrors(errors);
        return 1;
    }

    Frontend frontend(host, window ? &window->renderer() : nullptr);
    Pilot pilot(options.seed);
    if (options.autoplay) frontend.driver = &pilot;
    RecordedPlay recorded;
    if (!recorded.start(options, std::move(script), host, frontend, hostOptions.content)) return 2;
    bool shot = true;
    if (window) {
        shot = window->run(frontend, options, hostOptions.content);
    } else {
        // Headless frames have a fixed length, so a run is the same every time from its seed.
        while (!runBoundReached(options, host.world()) && !host.application().quitRequested())
            frontend.frame(kFixedFrame);
    }
    int played = recorded.finish(host.world());
    bool dumped = options.dumpState.empty() || writeStateDump(host, options.dumpState, recorded.hashes());
    host.shutdown();
    if (played != 0) return played;
    return dumped && shot ? 0 : 1;
}

}  // namespace pb
