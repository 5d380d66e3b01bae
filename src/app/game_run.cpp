#include "app/game_run.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <system_error>
#include <thread>

#include "app/content_folders.h"
#include "app/state_dump.h"
#include "app/window_loop.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/core/worker_thread.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/stop_point.h"
#include "game/game_types.h"
#include "game/saved_key_rules.h"
#include "game/ui/turn_phone_hint.h"

namespace pb {

namespace {

void printErrors(const ContentErrors& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
}

// False, with a message, when a value is not one its key may hold or the store refuses one of them:
// the run would not be the one asked for. Nothing is set unless everything can be.
bool applySettings(GameHost& host, const std::vector<SettingOverride>& overrides,
                   const SettingsRules& rules) {
    SettingsStore* store = host.settings();
    std::vector<std::pair<std::string, SettingsValue>> values;
    for (const auto& o : overrides) {
        std::string problem;
        std::optional<SettingsValue> value = rules.fit(o.key, o.value, problem);
        if (!value) {
            std::fprintf(stderr, "--set %s: %s\n", settingsKeyText(o.key).c_str(), problem.c_str());
            return false;
        }
        values.emplace_back(o.key, *value);
    }
    if (!store->SetAll(values)) {
        std::fprintf(stderr, "--set: the saved settings refuse these keys (see the log); none was set\n");
        return false;
    }
    if (!overrides.empty()) store->save();
    return true;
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

// `beside` on a thread of its own while `here` runs on this one; one after the other where no thread
// is to be had.
void runBeside(const std::function<void()>& beside, const std::function<void()>& here) {
    std::optional<std::thread> other =
        startWorkerThread(beside, "to load the game beside the window's opening");
    here();
    if (other)
        other->join();
    else
        beside();
}

}  // namespace

// Everything up to a loaded first scene that needs no window. It runs beside the window's opening,
// so it touches nothing of the window but the sprites, which need no renderer yet.
int GameRun::load(const GameHost::Options& hostOptions, std::unique_ptr<Audio> audio) {
    const Options& options = options_;
    auto* headlessAudio = dynamic_cast<HeadlessAudio*>(audio.get());
    host_ = std::make_unique<GameHost>(hostOptions, std::move(audio));
    GameHost& host = *host_;
    if (headlessAudio) headlessAudio->setClock(&host.world().time());
    if (!host.ok()) {
        printErrors(host.errors());
        return 1;
    }
    const SettingsRules rules = savedKeyRules(host.scenes().buildList().size());
    if (SettingsStore* settings = host.settings()) settings->enforce(rules);
    if (!applySettings(host, options.settings, rules)) return 2;
    host.application().setOpensLinks(window_ != nullptr);
    services_.emplace(installGameServices(host, {options.ads, options.store}));
    setStopPoint(options.stopAt);

    int index = resolveScene(host.scenes().buildList(), options.scene);
    if (index < 0) return options.scene ? 2 : 1;
    if (window_) window_->loadSprites(host.world(), host.content().spriteRecipes());
    ContentErrors errors = host.scenes().loadFirst(index);
    if (!errors.empty()) {
        printErrors(errors);
        return 1;
    }
    return 0;
}

bool runBoundReached(const Options& options, const World& world) {
    const Time& t = world.time();
    if (options.frames && t.frameCount >= *options.frames) return true;
    // A paused game (time scale 0) would never reach its game-time bound; real time ends it too.
    if (options.seconds && (t.time >= *options.seconds || t.unscaledTime >= 2 * *options.seconds + 10))
        return true;
    return false;
}

std::unique_ptr<GameRun> GameRun::start(const Options& given, int& exitCode) {
    std::unique_ptr<GameRun> run(new GameRun);
    exitCode = run->open(given);
    if (exitCode != 0) return nullptr;
    return run;
}

GameRun::~GameRun() = default;

int GameRun::open(const Options& given) {
    std::optional<InputScript> script;
    if (!given.replay.empty() && !(script = readReplay(given.replay))) return 2;
    options_ = script ? replayOptions(given, *script) : given;
    const Options& options = options_;
    std::filesystem::path data = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    folderLock_ = std::make_unique<FolderLock>(data);
    // A second game on the folder leaves even the log to the first.
    const bool shared = folderLock_->state() == FolderLock::State::Busy;
    Log::init(ec || shared ? std::filesystem::path{} : data / "packbreaker.log", true);
    if (shared)
        spdlog::warn("another game is running on the data folder {}: this one saves nothing", data.string());
    GameHost::Options hostOptions{contentFolder(options), options.seed, data, shared};
    if (const ContentErrors errors = registerGameTypes(hostOptions.content); !errors.empty()) {
        printErrors(errors);
        return 1;
    }
    std::filesystem::path sounds = soundFolder(options);

    std::unique_ptr<Audio> audio;
    if (options.headless) {
        audio = std::make_unique<HeadlessAudio>(sounds);
        if (int loaded = load(hostOptions, std::move(audio)); loaded != 0) return loaded;
    } else {
        window_ = WindowLoop::start(sounds, audio);
        if (!window_) return 1;
        // Making the renderer is the longest step of a start, and SDL's video calls stay on this
        // thread: the content and the first scene are read on another one meanwhile.
        int loaded = 0;
        bool opened = false;
        runBeside(
            [&] {
                if (options.font.empty()) window_->findFonts();
                loaded = load(hostOptions, std::move(audio));
            },
            [&] { opened = window_->openWindow(options.window.value_or(WindowSize{})); });
        if (!opened) return 1;
        if (loaded != 0) return loaded;
    }
    GameHost& host = *host_;

    frontend_ = std::make_unique<Frontend>(host, window_ ? &window_->renderer() : nullptr);
    Frontend& frontend = *frontend_;
    frontend.drawMargins = drawTurnPhoneHint;
    pilot_ = std::make_unique<Pilot>(options.seed);
    if (options.autoplay) frontend.driver = pilot_.get();
    if (options.headless && options.window) {
        const Vec2 screen{float(options.window->width), float(options.window->height)};
        frontend.input.setDisplay(screen, screen);
    }
    if (!recorded_.start(options, std::move(script), host, frontend, hostOptions.content)) return 2;
    if (window_) window_->begin(frontend, options);
    return 0;
}

bool GameRun::frame() {
    if (window_) return window_->frame(*frontend_, options_);
    if (runBoundReached(options_, host_->world()) || host_->application().quitRequested()) return false;
    // Headless frames have a fixed length, so a run is the same every time from its seed.
    frontend_->frame(kFixedFrame);
    return true;
}

void GameRun::setBackground(bool background) {
    if (window_) window_->setBackground(background, *frontend_);
}

bool GameRun::quitRequested() const {
    return host_->application().quitRequested();
}

void GameRun::setSafeArea(Insets pixels) {
    frontend_->ui.setSafeAreaInsets(pixels);
}

int GameRun::picturesMade() const {
    return window_ ? window_->picturesMade() : 0;
}

std::string GameRun::glance() const {
    return stateGlance(*host_).dump();
}

int GameRun::finish() {
    const bool shot = !window_ || window_->end(options_);
    const int played = recorded_.finish(host_->world());
    const bool dumped =
        options_.dumpState.empty() || writeStateDump(*host_, options_.dumpState, recorded_.hashes());
    host_->shutdown();
    if (played != 0) return played;
    return dumped && shot ? 0 : 1;
}

}  // namespace pb
