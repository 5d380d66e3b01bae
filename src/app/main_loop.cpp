#include "app/main_loop.h"

#include <string>

#include "app/game_run.h"
#include "engine/platform/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pb {

#ifdef __EMSCRIPTEN__

namespace {

// The run the page's frames go to, for the page's own calls between them.
GameRun* running = nullptr;

void browserFrame(void* arg) {
    auto* run = static_cast<GameRun*>(arg);
    if (run->frame()) return;
    emscripten_cancel_main_loop();
    running = nullptr;
    if (run->quitRequested()) tellPagePlayerQuit();
    const int exitCode = run->finish();
    delete run;
    exitWith(exitCode);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pbPageHidden(int hidden) {
    if (running) running->setBackground(hidden != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pbSafeArea(float left, float top, float right, float bottom) {
    if (running) running->setSafeArea({left, top, right, bottom});
}

// For the page's tests: a picture made mid-game is a frame held up.
extern "C" EMSCRIPTEN_KEEPALIVE int pbPicturesMade() {
    return running ? running->picturesMade() : -1;
}

// For the page's tests, which step on the game's frames and screens rather than on wall time: the
// text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pbGlance() {
    static std::string text;
    text = running ? running->glance() : "null";
    return text.c_str();
}

int runMainLoop(std::unique_ptr<GameRun> run) {
    // Frames come at the display's rate; the call does not return into main (nor to its exit code),
    // and the runtime stays alive for them.
    running = run.get();
    emscripten_set_main_loop_arg(browserFrame, run.release(), 0, true);
    return 0;
}

int exitWith(int exitCode) {
    EM_ASM(
        {
            if (Module.pbExited) Module.pbExited($0);
        },
        exitCode);
    return exitCode;
}

#else

int runMainLoop(std::unique_ptr<GameRun> run) {
    while (run->frame()) {
    }
    return run->finish();
}

int exitWith(int exitCode) {
    return exitCode;
}

#endif

}  // namespace pb
