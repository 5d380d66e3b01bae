/*
 * Runs the game in an SDL window, from starting SDL to shutting it down. After start and
 * openWindow, begin joins renderer, sprites, fonts and input; frame is then called until it
 * returns false, and end takes the screenshot and withdraws the sprites from the world. Events go
 * through handle, and the running_ and background_ flags it leads to decide whether a pass draws,
 * idles or stops.
 */
#include "app/window_loop.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdio>

#include "engine/audio/mixer_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/platform/browser_page.h"
#include "engine/platform/cache_folder.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_library_impl.h"

namespace pb {

bool runBoundReached(const Options& options, const World& world);

std::unique_ptr<WindowLoop> WindowLoop::start(const std::filesystem::path& sounds,
                                              std::unique_ptr<Audio>& audio) {
    // Read before SDL_Init, so the first-frame log line counts the window system's own start-up
    // too.
    const uint64_t opened = SDL_GetPerformanceCounter();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "cannot start the window system: %s\n", SDL_GetError());
        return nullptr;
    }
    // Created only once SDL is up, because the destructor calls SDL_Quit. The constructor is
    // private, which rules out make_unique.
    std::unique_ptr<WindowLoop> loop(new WindowLoop);
    loop->opened_ = opened;
    audio = MixerAudio::open(sounds);
    return loop;
}

bool WindowLoop::openWindow(WindowSize size) {
    window_ = SDL_CreateWindow("Packbreaker", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(window_);
    if (!renderer_->ok()) {
        std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

WindowLoop::~WindowLoop() {
    // The renderer belongs to the window, so it goes first, and SDL shuts down last.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Renderer& WindowLoop::renderer() {
    return *renderer_;
}

void WindowLoop::setBackground(bool background, Frontend& frontend) {
    // Losing focus and entering the background can both arrive for one switch. A second pass would
    // read the pause set by the first as the player's own, and the sound would stay off on return.
    if (background == background_) return;
    background_ = background;
    GameHost& host = frontend.host;
    if (background) frontend.focusLost();
    if (background) pausedBeforeBackground_ = host.audio().paused();
    // Sound that was already paused stays paused on return: false || true is still true.
    host.audio().setPaused(background || pausedBeforeBackground_);
    if (background) host.saveSettings();
}

int WindowLoop::picturesMade() const {
    return sprites_ ? sprites_->rasterised() + sprites_->cached() : 0;
}

void WindowLoop::updateDisplay(Frontend& frontend) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // On a high-DPI display the window's size and the renderer's can differ, so input gets both.
    frontend.input.setDisplay({float(w), float(h)}, {float(renderer_->width()), float(renderer_->height())});
}

bool WindowLoop::handle(const SDL_Event& event, Frontend& frontend) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true, frontend);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false, frontend);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setBackground(true, frontend);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setBackground(false, frontend);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateDisplay(frontend);
            break;
        default:
            break;
    }
    frontend.input.handle(event);
    return true;
}

void WindowLoop::loadSprites(World& world, const LoadedRecipes& recipes) {
    world_ = &world;
    const std::filesystem::path cache = defaultCacheFolder();
    // An empty cache path is passed on empty; appending to it would give a relative "sprites"
    // folder in the working directory.
    sprites_ = std::make_unique<SpriteLibraryImpl>(SpriteLibraryImpl::Options{
        cache.empty() ? cache : cache / "sprites", SpriteBakery::defaultWorkers()});
    sprites_->add(recipes);
    spdlog::info("{} sprite recipes", recipes.recipes.size());
    // The world gets a bare pointer while this loop keeps ownership, so end must take it back.
    world.provide<SpriteLibrary>(sprites_.get());
}

void WindowLoop::findFonts() {
    fonts_ = findGameFonts();
}

void WindowLoop::begin(Frontend& frontend, const Options& options) {
    if (sprites_) sprites_->drawWith(*renderer_);
#ifdef __EMSCRIPTEN__
    // A browser has no thread to make pictures on while the game runs.
    if (sprites_) sprites_->drawAll();
#endif
    // The screenshot is taken in end, after the last frame has been presented, so that frame has
    // to be kept.
    renderer_->setKeepLastFrame(!options.screenshot.empty());
    if (!options.font.empty())
        renderer_->setFontPath(options.font);
    else if (fonts_)
        renderer_->setFontPath(fonts_->regular, fonts_->bold);
    updateDisplay(frontend);
    // Starts the clock here so that loading time does not count towards the first frame's step.
    last_ = SDL_GetPerformanceCounter();
}

bool WindowLoop::frame(Frontend& frontend, const Options& options) {
    GameHost& host = frontend.host;
    World& world = host.world();
    if (!running_ || runBoundReached(options, world) || host.application().quitRequested()) return false;
    // In the loop below handle stands left of &&, so events queued behind a quit are still
    // handled, and none of them can set running_ back to true.
    SDL_Event event;
    while (SDL_PollEvent(&event)) running_ = handle(event, frontend) && running_;
    const uint64_t now = SDL_GetPerformanceCounter();
    const float elapsed = float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
    // Updated on background passes too, so the time spent away does not arrive as one huge step.
    last_ = now;
    // A backgrounded game stands still: no frames, no game time, no sound. A bounded run (a
    // script, a test) has no player to bring it back, so it keeps going.
    // A browser's next animation frame waits for the page to be shown again; a native loop rests.
    if (background_ && !options.frames && !options.seconds) {
#ifndef __EMSCRIPTEN__
        SDL_Delay(50);
#endif
        return true;
    }
    // The frame about to run is frameCount + 1: with drawFrom at 100, drawing begins when 99
    // frames are done.
    frontend.drawing = world.time().frameCount + 1 >= options.drawFrom;
    frontend.frame(options.fixedStep ? kFixedFrame : elapsed);
    if (frontend.drawing && !drawn_) {
        drawn_ = true;
        spdlog::info(
            "first frame on screen {:.3f} s after the window was asked for; sprite recipes "
            "rasterised {}, read from the cache {}",
            double(SDL_GetPerformanceCounter() - opened_) / double(SDL_GetPerformanceFrequency()),
            sprites_->rasterised(), sprites_->cached());
        sprites_->startOnTheRest();
        tellPageFirstFrame();
    }
    // Bounded runs skip the rest and go as fast as they can.
    if (!options.frames && !options.seconds) restUntilNextFrame(now);
    return true;
}

void WindowLoop::restUntilNextFrame([[maybe_unused]] uint64_t frameStart) {
#ifndef __EMSCRIPTEN__
    // Not every renderer waits for the display (SDL's software one says it does and does not), and
    // a game drawing as often as the CPU allows drains a battery for frames nobody sees.
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
    // The test also keeps a negative wait from being converted to an unsigned one. After 10 ms of
    // a 16.67 ms frame, the remaining 6.67 is cut to 6 ms.
    if (spent < kFixedFrame) SDL_Delay(Uint32((kFixedFrame - spent) * 1000));
#endif
}

bool WindowLoop::end(const Options& options) {
    const bool shot = options.screenshot.empty() || renderer_->screenshot(options.screenshot);
    // Done even when the screenshot failed, so the world is not left pointing at sprites this loop
    // will destroy.
    if (world_) world_->provide<SpriteLibrary>(nullptr);
    return shot;
}

}  // namespace pb
