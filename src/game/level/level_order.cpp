/*
 * Finds levels in the build list by scene name alone, so menus may stand anywhere between them.
 */
#include "game/level/level_order.h"

#include <algorithm>
#include <cctype>

namespace pb {

namespace {
constexpr std::string_view kLevelPrefix = "level";
}

bool isLevelScene(std::string_view scene) {
    // The bare word "level" is refused here, since the digit test below would pass an empty
    // number. "level12" is a level, "level1b" is not.
    if (!scene.starts_with(kLevelPrefix) || scene.size() == kLevelPrefix.size()) return false;
    const std::string_view number = scene.substr(kLevelPrefix.size());
    return std::all_of(number.begin(), number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

int nextLevelIndex(const std::vector<std::string>& buildOrder, int buildIndex) {
    for (int i = std::max(buildIndex + 1, 0); i < int(buildOrder.size()); ++i)
        if (isLevelScene(buildOrder[size_t(i)])) return i;
    return -1;
}

int furthestUnlockedLevelIndex(const std::vector<std::string>& buildOrder, int unlocked) {
    int furthest = -1;
    int open = 0;
    // Starting from -1 makes the search include index 0. For menu, level1, level2, a count of 5
    // stops at index 2, and a count of 0 is treated as 1.
    for (int i = nextLevelIndex(buildOrder, -1); i >= 0 && open < std::max(unlocked, 1);
         i = nextLevelIndex(buildOrder, i), ++open)
        furthest = i;
    return furthest;
}

}  // namespace pb
