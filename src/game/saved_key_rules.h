#pragma once

#include "engine/platform/settings_rules.h"

namespace pb {

// The most coins a saved balance may hold: forty thousand of the largest pack, far past what play
// earns, and still exact to a few coins as a float.
inline constexpr float kMaxSavedCoins = 1e9f;

// Every key the game saves, with its type and the range of its meaning. `levels` is the length of the
// build list, the most "levelsUnlocked" can mean.
SettingsRules savedKeyRules(int levels);

}  // namespace pb
