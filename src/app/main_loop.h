#pragma once

#include <memory>

namespace pb {

class GameRun;

// Runs the game's frames to its end and returns its exit code. A browser owns the loop there: the
// run goes on in its animation frames after this returns, and the page hears the exit code.
int runMainLoop(std::unique_ptr<GameRun> run);

// The process's exit code, told to the page in a browser, whose program keeps running after main.
int exitWith(int exitCode);

}  // namespace pb
