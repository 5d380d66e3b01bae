/*
 * Gives each distinct name an id equal to its position in `names_`. Adding a known name returns
 * its old id, and a full table throws.
 */
#include "engine/core/tags.h"

#include <stdexcept>

namespace pb {

TagId TagTable::add(std::string_view name) {
    if (auto found = find(name)) return *found;
    if (names_.size() >= 0xFFFF) throw std::length_error("too many tags");
    TagId id = TagId(names_.size());
    names_.emplace_back(name);
    ids_.emplace(names_.back(), id);
    return id;
}

std::optional<TagId> TagTable::find(std::string_view name) const {
    auto it = ids_.find(name);
    if (it == ids_.end()) return std::nullopt;
    return it->second;
}

}  // namespace pb
