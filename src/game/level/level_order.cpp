#include "game/level/level_order.h"

#include <algorithm>
#include <cctype>

namespace pb {

namespace {
constexpr std::string_view kLevelPrefix = "level";
}

bool isLevelScene(std::string_view scene) {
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

}  // namespace pb
