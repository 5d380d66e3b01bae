#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/options.h"
#include "engine/render/font_finder.h"

struct SDL_Window;
union SDL_Event;

namespace pb {

class Audio;
class Renderer;
class SdlRenderer;
class SpriteLibraryImpl;
struct Frontend;
class World;
struct LoadedRecipes;

// The game in a window: SDL events into the frontend's input, its frame on real time (drawn on the
// window's renderer, which presents it), pausing when the window loses focus or the app goes to the
// background, saving on the way out.
class WindowLoop {
public:
    // Starts the window system and opens the sound device (falling back to silence); `audio`
    // receives the sound backend. Null, after a message on stderr, when the window system will not
    // start.
    static std::unique_ptr<WindowLoop> start(const std::filesystem::path& sounds,
                                             std::unique_ptr<Audio>& audio);
    // Opens the window and its renderer, on the thread that started the window system (SDL's video
    // calls stay on it). False, after a message on stderr, when it cannot.
    bool openWindow(WindowSize size);
    ~WindowLoop();

    // What the frames are drawn with, for the frontend that runs them.
    Renderer& renderer();

    // Gives `world` the sprites of the content's recipes, before the first scene loads: its sprites
    // then start the making of their pictures while the rest of the scene is still being built. It
    // needs no renderer, so it may run on another thread while openWindow runs.
    void loadSprites(World& world, const LoadedRecipes& recipes);
    // Looks up the installed fonts, which the first frame then need not wait for; like loadSprites,
    // it may run while openWindow runs.
    void findFonts();
    // Hands the sprites the renderer and the text its fonts (`--font` first), and sizes the input to
    // the window, before the first frame.
    void begin(Frontend& frontend, const Options& options);
    // One pass: the events, then a frame on the time since the last (none in the background);
    // false, with no frame, once the player quits or the options' bound is reached.
    bool frame(Frontend& frontend, const Options& options);
    // After the last frame; false when a requested screenshot could not be written.
    bool end(const Options& options);
    // Going to the background pauses the level, stops all sound and saves; coming back gives the
    // sound back and leaves the level paused for the player to resume. A browser calls it as its
    // page is hidden, since the page's next frame may never come.
    void setBackground(bool background, Frontend& frontend);
    // How many recipes' pictures have been made (rasterised or read from the cache) so far.
    int picturesMade() const;

private:
    WindowLoop() = default;
    // False once the player (or the platform) asked to quit.
    bool handle(const SDL_Event& event, Frontend& frontend);
    void updateDisplay(Frontend& frontend);
    // Waits out the rest of a 60th of a second from frameStart.
    void restUntilNextFrame(uint64_t frameStart);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SpriteLibraryImpl> sprites_;
    std::optional<GameFonts> fonts_;
    World* world_ = nullptr;
    uint64_t opened_ = 0;  // when the window system was asked for, for the cold start's log line
    bool drawn_ = false;   // a frame has been put on screen
    uint64_t last_ = 0;
    bool running_ = true;
    bool background_ = false;
    bool pausedBeforeBackground_ = false;  // the mute switch's pause, given back on return
};

}  // namespace pb
