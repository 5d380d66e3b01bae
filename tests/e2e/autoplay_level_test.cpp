// The pilot plays a level from start to finish through the executable, exactly as a player's
// command line would run it, and the saved progress shows the win.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct LevelRun {
    int level;
    int seed;
};

class AutoplayLevelTest : public testing::TestWithParam<LevelRun> {};

TEST_P(AutoplayLevelTest, PilotWinsTheLevelAndTheWinIsSaved) {
    const LevelRun run = GetParam();
    std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("autoplay-level" + std::to_string(run.level));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::path state = dir / "state.json";
    std::string command = std::string(PB_EXECUTABLE) + " --headless --autoplay --scene " +
                          std::to_string(run.level) + " --seed " + std::to_string(run.seed) +
                          " --seconds 900 --data-dir " + dir.string() + " --set levelsUnlocked=" +
                          std::to_string(run.level) + " --dump-state " + state.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(state);
    nlohmann::json d = nlohmann::json::parse(in);
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        EXPECT_EQ(d["tags"][tag], 0) << tag << " still in the level";
    EXPECT_EQ(d["settings"]["levelsUnlocked"], run.level + 1);
    EXPECT_GT(d["settings"]["coins"].get<double>(), 0);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevelTest, testing::Values(LevelRun{1, 7}, LevelRun{2, 7}, LevelRun{3, 7}),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                             return "level" + std::to_string(info.param.level);
                         });

}  // namespace
