#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pb {

// The file of the installed font that best matches a fontconfig pattern ("DejaVu Sans:bold").
std::optional<std::filesystem::path> findFont(const std::string& pattern);

// The game's two faces; a path is empty where no such font is installed.
struct GameFonts {
    std::filesystem::path regular;
    std::filesystem::path bold;
};
GameFonts findGameFonts();

}  // namespace pb
