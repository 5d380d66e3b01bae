#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/string_hash.h"

namespace pb {

using TagId = uint16_t;
constexpr TagId kUntagged = 0;

// The names of the tags in use. Content declares its tags up front; code may add more.
class TagTable {
public:
    TagTable() { add("Untagged"); }
    TagId add(std::string_view name);
    std::optional<TagId> find(std::string_view name) const;
    const std::string& name(TagId id) const { return names_.at(id); }
    size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, TagId, StringHash, std::equal_to<>> ids_;
};

}  // namespace pb
