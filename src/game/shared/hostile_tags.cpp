/*
 * Asks the world about one tag after another and stops at the first still carried by an object; an
 * empty list counts as none left.
 */
#include "game/shared/hostile_tags.h"

#include "engine/core/world.h"

namespace pb {

bool noneLeft(const World& world, std::span<const std::string_view> tags) {
    for (std::string_view tag : tags)
        if (world.CountWithTag(tag) > 0) return false;
    return true;
}

}  // namespace pb
