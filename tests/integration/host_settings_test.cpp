// The saved settings reach the disk at the checkpoints a player expects: a scene change, a pause,
// quitting, and a short while after any change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/headless_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "ui/recording_renderer.h"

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

    void start(Renderer* renderer = nullptr) {
        host = std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/tests/fixtures/arena", 1, folder},
                                          std::make_unique<HeadlessAudio>(""));
        EXPECT_TRUE(host->scenes().loadFirst("arena").empty());
        frontend = std::make_unique<Frontend>(*host, renderer);
    }
    void frame() { frontend->frame(1.0f / 60); }
    void quit() {
        frontend.reset();
        host.reset();
    }
    // What the disk holds once the writes handed over so far are done.
    int savedInt(const char* key) {
        if (host && host->settings()) host->settings()->flush();
        SettingsStore store(folder);
        store.load();
        return store.GetInt(key, -1);
    }

    std::filesystem::path folder;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Frontend> frontend;
};

TEST_F(HostSettingsTest, ASceneChangeWritesWhatTheOldSceneSet) {
    start();
    host->settings()->SetInt("levelsUnlocked", 3);
    host->scenes().LoadScene("swarm");
    frame();
    EXPECT_EQ(host->scenes().activeScene(), "swarm");
    EXPECT_EQ(savedInt("levelsUnlocked"), 3);
}

TEST_F(HostSettingsTest, AChangeIsWrittenTwoWallSecondsLaterAndAtQuit) {
    start();
    double wall = 100;
    frontend->wallClock = [&] { return wall; };
    host->settings()->SetInt("coins", 5);
    // Ten seconds of game in an instant, as a headless run plays them, is not a reason to write.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_EQ(savedInt("coins"), -1);
    wall += 1.9;
    frame();
    EXPECT_EQ(savedInt("coins"), -1);
    wall += 0.2;
    frame();
    EXPECT_EQ(savedInt("coins"), 5);
    host->settings()->SetInt("coins", 6);
    quit();
    EXPECT_EQ(savedInt("coins"), 6);
}

TEST_F(HostSettingsTest, DamagedProgressIsShownOnScreenOnceForAFewSeconds) {
    std::filesystem::create_directories(folder);
    {
        SettingsStore store(folder);
        store.SetInt("levelsUnlocked", 3);
        ASSERT_TRUE(store.save() && store.save());
    }
    std::ofstream(folder / "settings.json") << "1e999";
    test::RecordingRenderer renderer;
    start(&renderer);
    EXPECT_EQ(host->settings()->GetInt("levelsUnlocked"), 3);
    const auto shown = [&] {
        for (const auto& draw : renderer.draws)
            if (draw.text == SettingsStore::kRestoredNotice) return true;
        return false;
    };
    frame();
    EXPECT_TRUE(shown());
    for (int i = 0; i < 60 * NoticeBanner::kShownSeconds; ++i) frame();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(frontend->notice.showing());
}

}  // namespace
}  // namespace pb
