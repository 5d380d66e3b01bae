// The saved settings reach the disk at the checkpoints a player expects: a scene change, a pause,
// quitting, and a short while after any change.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/headless_audio.h"
#include "engine/game_host.h"

namespace pb {
namespace {

class HostSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::path(testing::TempDir()) /
            ("host-settings-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<GameHost> start() {
        auto host =
            std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/tests/fixtures/arena", 1, folder},
                                       std::make_unique<HeadlessAudio>(""));
        EXPECT_TRUE(host->scenes().loadFirst("arena").empty());
        return host;
    }
    int savedInt(const char* key) {
        SettingsStore store(folder);
        store.load();
        return store.GetInt(key, -1);
    }

    std::filesystem::path folder;
};

TEST_F(HostSettingsTest, ASceneChangeWritesWhatTheOldSceneSet) {
    auto host = start();
    host->settings()->SetInt("levelsUnlocked", 3);
    host->scenes().LoadScene("swarm");
    host->frame(1.0f / 60);
    EXPECT_EQ(host->scenes().activeScene(), "swarm");
    EXPECT_EQ(savedInt("levelsUnlocked"), 3);
}

TEST_F(HostSettingsTest, AChangeIsWrittenAShortWhileLaterAndAtQuit) {
    auto host = start();
    host->settings()->SetInt("coins", 5);
    host->frame(1.0f / 60);
    EXPECT_EQ(savedInt("coins"), -1);
    for (int i = 0; i < 150; ++i) host->frame(1.0f / 60);  // 2.5 s
    EXPECT_EQ(savedInt("coins"), 5);
    host->settings()->SetInt("coins", 6);
    host.reset();
    EXPECT_EQ(savedInt("coins"), 6);
}

}  // namespace
}  // namespace pb
