#pragma once

#include <filesystem>
#include <memory>

#include "app/options.h"

struct SDL_Window;
union SDL_Event;

namespace pb {

class Audio;
class GameHost;

// The game in a window: SDL events into input and UI, the world's frame on real time, drawing,
// pausing when the window loses focus or the app goes to the background, saving on the way out.
class WindowLoop {
public:
    // Opens the window and the sound device (falling back to silence); `audio` receives the backend.
    // Null, after a message on stderr, when no window can be opened.
    static std::unique_ptr<WindowLoop> open(const std::filesystem::path& sounds, std::unique_ptr<Audio>& audio);
    ~WindowLoop();

    void run(GameHost& host, const Options& options);

private:
    WindowLoop() = default;
    // False once the player (or the platform) asked to quit.
    bool handle(const SDL_Event& event, GameHost& host);
    void setBackground(bool background, GameHost& host);

    SDL_Window* window_ = nullptr;
    bool background_ = false;
};

}  // namespace pb
