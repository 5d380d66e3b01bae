#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace pb::test {

// Runs the executable headless with the pilot for 900 game seconds, exactly as a player's command
// line would, and returns its state dump (null when the run failed, with the failure recorded).
inline nlohmann::json runAutoplay(int level, int seed, const std::string& settings) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                ("autoplay-" + std::to_string(level) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path state = dir / "state.json";
    std::string command = std::string(PB_EXECUTABLE) + " --headless --autoplay --scene " +
                          std::to_string(level) + " --seed " + std::to_string(seed) +
                          " --seconds 900 --data-dir " + dir.string() + " " + settings + " --dump-state " +
                          state.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(state);
    if (!in) return nullptr;
    return nlohmann::json::parse(in);
}

inline bool levelCleared(const nlohmann::json& dump) {
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        if (dump["tags"][tag] != 0) return false;
    return true;
}

}  // namespace pb::test
