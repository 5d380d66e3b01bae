// `--balance` measures levels with the pilot and an idle player over several seeds, in processes of
// their own, and leaves the table as text, JSON and a chart.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_run.h"

namespace pb::test {
namespace {

TEST(Balance, MeasuresTheAskedLevelOverEachSeedAndWritesTheTableTheJsonAndTheChart) {
    const auto dir = freshScratchFolder("balance-");
    const CommandResult run =
        runCommand(std::string(PB_EXECUTABLE) +
                   " --balance --scene level1 --seeds 3 --jobs 2 --balance-out " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("| level1 | power-pack |"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3 seeds"), std::string::npos) << run.output;

    std::ifstream in(dir / "balance.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    EXPECT_EQ(table["seeds"], 3);
    ASSERT_EQ(table["levels"].size(), 1u);
    const nlohmann::json& level = table["levels"][0];
    EXPECT_EQ(level["scene"], "level1");
    EXPECT_EQ(level["kind"], "power-pack");
    EXPECT_GE(level["winRate"].get<double>(), 0.0);
    EXPECT_LE(level["medianSeconds"].get<double>(), level["worstSeconds"].get<double>());
    ASSERT_EQ(table["runs"].size(), 3u);
    // Each seed is its own game: the seeds do not all play out alike.
    // The runs are listed by seed, whichever process finished first, so two runs compare line by line.
    std::set<double> times;
    std::vector<uint64_t> seeds;
    for (const auto& run : table["runs"]) {
        times.insert(run["pilot"][0]["seconds"].get<double>());
        seeds.push_back(run["seed"].get<uint64_t>());
    }
    EXPECT_GT(times.size(), 1u);
    EXPECT_EQ(seeds[1], seeds[0] + 1);
    EXPECT_EQ(seeds[2], seeds[0] + 2);

    std::ifstream chart(dir / "balance.png", std::ios::binary);
    char magic[8] = {};
    chart.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(dir / ".balance-runs")) << "the runs' own folders are cleared away";
}

TEST(Balance, AnUnknownLevelIsRefusedWithTheLevelsName) {
    const auto dir = freshScratchFolder("balance-");
    const CommandResult run = runCommand(
        std::string(PB_EXECUTABLE) + " --balance --scene level99 --seeds 1 --balance-out " + dir.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("level99"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pb::test
