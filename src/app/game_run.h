#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/recorded_play.h"
#include "engine/host/game_host.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/input_script.h"
#include "engine/ui/canvas.h"
#include "game/economy/game_services.h"
#include "game/pilot/pilot.h"

namespace pb {

class GameHost;
class WindowLoop;
struct Frontend;

// One run of the game, from its loaded first scene to its last frame, owned on the heap so a
// browser can call its frames from its own loop as well as a native loop can.
class GameRun {
public:
    // The run ready for its first frame, or null with `exitCode` set (after a message on stderr).
    static std::unique_ptr<GameRun> start(const Options& given, int& exitCode);
    ~GameRun();

    // One pass of the loop; false once the run is over (its bound, a quit).
    bool frame();
    // After the last frame: writes what the options ask for, shuts the host down and returns the
    // process exit code.
    int finish();
    // The page or the app left the screen, or came back (see WindowLoop::setBackground); nothing
    // for a run without a window.
    void setBackground(bool background);
    // Whether the player asked to quit.
    bool quitRequested() const;
    // The margins the device keeps clear (a notch, a home bar), in the drawable's pixels; the UI
    // lays its controls out inside them.
    void setSafeArea(Insets pixels);
    // The sprite pictures made so far (WindowLoop::picturesMade); none without a window.
    int picturesMade() const;
    // The scene, frame, open panels and player as JSON (stateGlance).
    std::string glance() const;

private:
    GameRun() = default;
    // The run's exit code when it cannot start, 0 once it can.
    int open(const Options& given);
    int load(const GameHost::Options& hostOptions, std::unique_ptr<Audio> audio);

    Options options_;
    // First, so the folder stays held until the last save of the host is done.
    std::unique_ptr<FolderLock> folderLock_;
    std::unique_ptr<WindowLoop> window_;
    std::unique_ptr<GameHost> host_;
    std::optional<GameServices> services_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<Pilot> pilot_;
    RecordedPlay recorded_;
};

}  // namespace pb
