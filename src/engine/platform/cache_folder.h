#pragma once

#include <filesystem>

namespace pb {

// The game's folder among the user's caches, for what it can make again but would rather not:
// $XDG_CACHE_HOME/packbreaker, else ~/.cache/packbreaker. Empty where there is none (a browser, or
// neither variable set to an absolute path): then nothing is kept.
std::filesystem::path defaultCacheFolder();

}  // namespace pb
