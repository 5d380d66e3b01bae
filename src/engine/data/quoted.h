#pragma once

#include <string>
#include <string_view>

namespace pb {

// A name as content errors show it: "pack3".
inline std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace pb
