#pragma once

#include <filesystem>
#include <memory>

#include "app/options.h"

struct SDL_Window;
union SDL_Event;

namespace pb {

class Audio;
class Renderer;
class SdlRenderer;
struct Frontend;

// The game in a window: SDL events into the frontend's input, its frame on real time (drawn on the
// window's renderer, which presents it), pausing when the window loses focus or the app goes to the
// background, saving on the way out.
class WindowLoop {
public:
    // Opens the window, its renderer and the sound device (falling back to silence); `audio`
    // receives the sound backend. Null, after a message on stderr, when no window can be opened.
    static std::unique_ptr<WindowLoop> open(const std::filesystem::path& sounds, WindowSize size,
                                            std::unique_ptr<Audio>& audio);
    ~WindowLoop();

    // What the frames are drawn with, for the frontend that runs them.
    Renderer& renderer();

    // Runs until the player quits or the options' bound is reached; false when a requested
    // screenshot could not be written.
    bool run(Frontend& frontend, const Options& options, const std::filesystem::path& content);

private:
    WindowLoop() = default;
    // False once the player (or the platform) asked to quit.
    bool handle(const SDL_Event& event, Frontend& frontend);
    void setBackground(bool background, Frontend& frontend);
    void updateDisplay(Frontend& frontend);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool background_ = false;
    bool pausedBeforeBackground_ = false;  // the mute switch's pause, given back on return
};

}  // namespace pb
