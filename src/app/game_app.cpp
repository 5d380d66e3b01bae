/*
 * Starts a run and hands it to the main loop, or returns the failed start's code.
 */
#include "app/game_app.h"

#include "app/game_run.h"
#include "app/main_loop.h"

namespace pb {

int runGame(const Options& options) {
    int exitCode = 0;
    std::unique_ptr<GameRun> run = GameRun::start(options, exitCode);
    if (!run) return exitCode;
    return runMainLoop(std::move(run));
}

}  // namespace pb
