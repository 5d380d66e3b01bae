#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pb {

// The file of the installed font that best matches a fontconfig pattern ("DejaVu Sans:bold").
std::optional<std::filesystem::path> findFont(const std::string& pattern);

}  // namespace pb
