#include "app/window_loop.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio/headless_audio.h"
#include "engine/game_host.h"

namespace pb {

bool runBoundReached(const Options& options, const World& world);

std::unique_ptr<WindowLoop> WindowLoop::open(const std::filesystem::path& sounds, std::unique_ptr<Audio>& audio) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "cannot start the window system: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowLoop> loop(new WindowLoop);
    loop->window_ = SDL_CreateWindow("Packbreaker", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!loop->window_) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    audio = std::make_unique<HeadlessAudio>(sounds);
    return loop;
}

WindowLoop::~WindowLoop() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowLoop::setBackground(bool background, GameHost& host) {
    if (background == background_) return;
    background_ = background;
    host.audio().setPaused(background);
    if (background) host.saveSettings();
}

bool WindowLoop::handle(const SDL_Event& event, GameHost& host) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true, host);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false, host);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setBackground(true, host);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setBackground(false, host);
            break;
        default:
            break;
    }
    return true;
}

void WindowLoop::run(GameHost& host, const Options& options) {
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && !runBoundReached(options, host.world()) && !host.application().quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = handle(event, host) && running;
        uint64_t now = SDL_GetPerformanceCounter();
        float elapsed = float(double(now - last) / frequency);
        last = now;
        // A backgrounded game stands still: no frames, no game time, silent.
        if (background_) {
            SDL_Delay(50);
            continue;
        }
        host.frame(elapsed);
    }
}

}  // namespace pb
