#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

// A level's scene is named "level" and its number ("level1"); the menus around them are not.
bool isLevelScene(std::string_view scene);

// The build index of the level that follows the one at `buildIndex` among the scenes in build order,
// or -1 when it is the last level of the campaign.
int nextLevelIndex(const std::vector<std::string>& buildOrder, int buildIndex);

// Where a returning player carries on: the last of the levels "levelsUnlocked" (`unlocked`) opens,
// counted as the level select counts them (the first `unlocked` levels in build order, at least
// one), or -1 when the build has no level.
int furthestUnlockedLevelIndex(const std::vector<std::string>& buildOrder, int unlocked);

}  // namespace pb
