// The pilot plays a level from start to finish through the executable, exactly as a player's
// command line would run it, and the saved progress shows the win.
#include <gtest/gtest.h>

#include <string>

#include "e2e/autoplay_run.h"

namespace {

struct LevelRun {
    int level;
    int seed;
};

class AutoplayLevelTest : public testing::TestWithParam<LevelRun> {};

TEST_P(AutoplayLevelTest, PilotWinsTheLevelAndTheWinIsSaved) {
    const LevelRun run = GetParam();
    nlohmann::json d =
        pb::test::runAutoplay(run.level, run.seed, "--set levelsUnlocked=" + std::to_string(run.level));
    ASSERT_FALSE(d.is_null());
    EXPECT_TRUE(pb::test::levelCleared(d)) << d["tags"];
    EXPECT_EQ(d["settings"]["levelsUnlocked"], run.level + 1);
    EXPECT_GT(d["settings"]["coins"].get<double>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevelTest,
                         testing::Values(LevelRun{1, 7}, LevelRun{2, 7}, LevelRun{3, 7}),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                             return "level" + std::to_string(info.param.level);
                         });

}  // namespace
