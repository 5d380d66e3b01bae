#pragma once

namespace pb {

// Registers every game component (and the engine's) under the names the content files use.
void registerGameTypes();

// Puts every process-wide value the game keeps in statics (the coin balance, the effect registry,
// the shake instance, counters and flags) back to its start-of-program value.
void resetGameStatics();

}  // namespace pb
