#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pb {

// What is wrong with the name of a content file (a scene, a template, an animator), if anything:
// names are relative paths with "/" that stay inside the content folder.
std::optional<std::string> checkContentName(std::string_view name);

// The names of the .json files under `folder` as content writes them, sorted: the path relative to
// the folder without ".json" ("effects/burst"). Empty when the folder is missing; `ec` says why it
// could not be listed.
std::vector<std::string> jsonFileNames(const std::filesystem::path& folder, bool recursive,
                                       std::error_code& ec);

// A content file's path as errors show it: with "/" on every system.
inline std::string displayPath(const std::filesystem::path& file) {
    return file.generic_string();
}

}  // namespace pb
