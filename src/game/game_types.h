#pragma once

#include <filesystem>

#include "engine/data/content_error.h"

namespace pb {

// Reads the gun table of the content folder `content` (the names of the guns' fields and operations
// are its) and registers every game component (and the engine's) under the names the content files
// use. The first call of a process decides; a table with problems is reported and registers the
// guns it could read.
ContentErrors registerGameTypes(const std::filesystem::path& content);

// Puts every process-wide value the game keeps in statics (the coin balance, the effect registry,
// the shake instance, counters and flags) back to its start-of-program value.
void resetGameStatics();

}  // namespace pb
