// Two games on one data folder: the second plays without saving anything, says so, and sells
// nothing, so the first one's progress is never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "e2e/headless_runs.h"
#include "engine/platform/folder_lock.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

using FolderLockTest = test::HeadlessRuns;

// The test itself plays the first game by holding a FolderLock on the data folder while the
// executable runs there with a purchase and a changed setting. It then lets the lock go and
// repeats the same command, which must now save, so the lock alone accounts for the difference.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(FolderLockTest, ASecondGameOnTheFolderSavesNothingAndSaysSo) {
    // play("game") uses this same path as its data folder, so the lock and the run meet on it.
    const fs::path data = dir / "game";
    fs::create_directories(data);
    const std::string progress = R"({"version": 1, "ints": {"levelsUnlocked": 4}, "floats": {"coins": 10}})";
    std::ofstream(data / "settings.json") << progress;
    const auto tap = script("tap.jsonl", "{\"scene\": \"coin_store\"}\n{\"frame\": 5, \"tap\": \"pack3\"}\n");
    const std::string arguments =
        "--input " + tap.string() + " --store complete --frames 150 --set levelsUnlocked=9";

    // Held by pointer so that it can be released in the middle of the test.
    auto first = std::make_unique<FolderLock>(data);
    ASSERT_EQ(first->state(), FolderLock::State::Held);
    // The refused lock is a temporary that is gone after this line, and its end must not free the
    // folder for the run below.
    EXPECT_EQ(FolderLock(data).state(), FolderLock::State::Busy);
    const auto second = play("game", arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another game is running on the data folder"), std::string::npos)
        << second.output;
    const nlohmann::json state = dump("game");
    EXPECT_EQ(state["settings"]["levelsUnlocked"], 9) << "it plays with what it was given";
    EXPECT_FLOAT_EQ(state["coins"].get<float>(), 10) << "and buys nothing";
    const std::string log = state["log"].dump();
    EXPECT_NE(log.find("notice shown: The game is open in another window"), std::string::npos) << log;
    EXPECT_NE(log.find("failed due to PurchasingUnavailable"), std::string::npos) << log;
    EXPECT_EQ(readText(data / "settings.json"), progress);
    for (const char* untouched : {"settings.json.bak", "store.json", "packbreaker.log"})
        EXPECT_FALSE(fs::exists(data / untouched)) << untouched;

    // The first game is gone, however it ended: the folder is the next one's.
    first.reset();
    const auto next = play("game", arguments);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    // The saved 10 coins plus 10000 for the third pack make 10010; the refused purchase has left
    // nothing behind to be paid now.
    EXPECT_FLOAT_EQ(dump("game")["coins"].get<float>(), 10 + 10000);
    EXPECT_NE(readText(data / "settings.json"), progress);
    EXPECT_TRUE(fs::exists(data / "packbreaker.log"));
}

}  // namespace
}  // namespace pb
