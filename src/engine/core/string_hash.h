#pragma once

#include <functional>
#include <string_view>

namespace pb {

// For maps keyed by std::string: transparent, so a lookup by string_view builds no string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace pb
