#pragma once

namespace pb {

class World;

inline constexpr const char* kLevelsUnlockedKey = "levelsUnlocked";

// Records that the running level is won: the saved "levelsUnlocked" becomes the level's build index
// + 1 unless it is already above the index. It never lowers the value. Without a scene manager or a
// settings store it does nothing.
void unlockLevelAfterActive(World& world);

}  // namespace pb
