#pragma once

#include "app/options.h"

namespace pb {

// Runs the game as the options say and returns the process exit code: 0 after a normal run,
// 1 when content or a scene fails to load, 2 for a bad request (an unknown scene).
int runGame(const Options& options);

}  // namespace pb
