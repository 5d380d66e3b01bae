#pragma once

#include <filesystem>

namespace pb {

// The user's data folder for saved settings and logs: SDL's per-user preference path for the game
// (created if missing), or the current folder when the platform has none.
std::filesystem::path defaultDataFolder();

}  // namespace pb
