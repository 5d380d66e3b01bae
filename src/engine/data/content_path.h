#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

// What is wrong with the name of a content file (a scene, a template, an animator), if anything:
// names are relative paths with "/" that stay inside the content folder.
std::optional<std::string> checkContentName(std::string_view name);

// A content file's path as errors show it: with "/" on every system.
inline std::string displayPath(const std::filesystem::path& file) {
    return file.generic_string();
}

}  // namespace pb
