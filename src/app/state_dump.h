#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace pb {

class GameHost;

// The end-of-run summary that end-to-end tests read: scene, frame, time, coins, saved settings,
// active objects per tag, live and created components per type, the player's health, the log tail.
nlohmann::ordered_json stateDump(GameHost& host);
// Writes it; false (with the reason on stderr) when the file cannot be written.
bool writeStateDump(GameHost& host, const std::filesystem::path& file);

}  // namespace pb
