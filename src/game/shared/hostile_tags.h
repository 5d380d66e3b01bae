#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace pb {

class World;

// The tags of the enemies' side. Whatever asks "is anything hostile left" or "what is there to
// fight" reads them from here, so a new enemy kind's tag is added once.
inline constexpr std::string_view kEnemyTag = "Enemy";
inline constexpr std::string_view kClownTag = "Clown";
inline constexpr std::string_view kBigImpTag = "bigImp";
inline constexpr std::string_view kBossImpTag = "bossImp";
inline constexpr std::string_view kPowerPacksTag = "powerPacks";  // the enemies' bases
inline constexpr std::string_view kGateTag = "tt";                // the last level's gate

// Every hostile tag. The roller and the allies end themselves once none of them is left.
inline constexpr std::array kHostileTags{kEnemyTag, kClownTag, kBigImpTag, kBossImpTag, kPowerPacksTag};

// `tags` without `left`, in the same order; naming a tag that is not in the list does not compile.
template <size_t N>
consteval std::array<std::string_view, N - 1> without(const std::array<std::string_view, N>& tags,
                                                      std::string_view left) {
    std::array<std::string_view, N - 1> kept{};
    size_t next = 0;
    for (std::string_view tag : tags) {
        if (tag == left) continue;
        if (next == kept.size()) throw "the tag to leave out is not in the list";
        kept[next++] = tag;
    }
    return kept;
}

// A level is won once none of these is left: a boss imp does not hold it up.
inline constexpr auto kLevelHoldingTags = without(kHostileTags, kBossImpTag);
// What the pilot fights in the open; it goes for the bases on its own terms.
inline constexpr auto kMovingHostileTags = without(kHostileTags, kPowerPacksTag);

// True when no object carrying one of `tags` is left in the world.
bool noneLeft(const World& world, std::span<const std::string_view> tags);

inline bool noHostileLeft(const World& world) {
    return noneLeft(world, kHostileTags);
}

}  // namespace pb
