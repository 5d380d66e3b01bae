#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/core/world.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"

namespace pb::test {

// One of the shipped levels, run headless through the front end with fixed frames, so input goes
// the way a window's does. The saved settings start empty in a folder of the test's own, so the
// balance is whatever the test gives.
class LevelSession : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void startLevel(int buildIndex, float coins = 0) {
        resetGameStatics();
        ASSERT_TRUE(host.ok());
        shopManager::coins = coins;
        ASSERT_TRUE(host.scenes().loadFirst(buildIndex).empty());
    }
    // Level 4 is a wave level: with its waves stopped and its first enemies gone, nothing but the
    // player is left in it for a test to set its own enemies against.
    void startEmptyLevel() {
        startLevel(4);
        frames(1);
        GameObject* waves = world.Find("waves");
        ASSERT_NE(waves, nullptr);
        waves->SetActive(false);
        for (GameObject* enemy : world.FindGameObjectsWithTag("Enemy")) world.Destroy(enemy);
    }
    void TearDown() override {
        host.shutdown();
        resetGameStatics();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frontend.frame(kFrame);
    }
    void press(const char* key) {
        frontend.input.pressKey(key);
        frames(1);
    }

    static std::filesystem::path freshFolder() {
        std::filesystem::path folder =
            std::filesystem::path(testing::TempDir()) /
            ("level-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        return folder;
    }

    std::filesystem::path dataFolder = freshFolder();
    GameHost host{{PB_SOURCE_DIR "/content", 3, dataFolder},
                  std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds")};
    World& world = host.world();
    Frontend frontend{host};
};

}  // namespace pb::test
