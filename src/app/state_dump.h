#pragma once

#include <filesystem>
#include <span>

#include <nlohmann/json.hpp>

#include "app/state_hash.h"

namespace pb {

class GameHost;

// The end-of-run summary that end-to-end tests read: scene, frame, time, coins, saved settings,
// active objects per tag, live and created components per type, the player's health, the log tail,
// the state hash and the hashes sampled on the way.
// What a test driving the game from outside waits on between its steps: the scene, its frame, the
// open panels and the player.
nlohmann::ordered_json stateGlance(GameHost& host);
nlohmann::ordered_json stateDump(GameHost& host, std::span<const FrameHash> hashes = {});
// Writes it; false (with the reason on stderr) when the file cannot be written.
bool writeStateDump(GameHost& host, const std::filesystem::path& file,
                    std::span<const FrameHash> hashes = {});

}  // namespace pb
