#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // Transparent, so a lookup by string_view (every frame, by the roller) builds no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> names_;
    std::unordered_map<std::string, TagId, NameHash, std::equal_to<>> ids_;
};

}  // namespace pb
