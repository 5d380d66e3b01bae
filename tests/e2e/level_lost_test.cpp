// A player who never moves is overrun in the first level: the level-lost panel opens, and its
// restart button brings back a fresh level running at normal speed, even from a paused game.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/frontend.h"
#include "engine/game_host.h"
#include "engine/ui/button.h"
#include "game/game_types.h"
#include "game/player/bar.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(LevelLost, StandingStillLosesAndRestartBringsBackAFreshLevel) {
    resetGameStatics();
    GameHost host({PB_SOURCE_DIR "/content", 5, {}}, std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds"));
    ASSERT_TRUE(host.ok());
    ASSERT_TRUE(host.scenes().loadFirst(1).empty());
    Frontend frontend(host);
    World& world = host.world();

    auto playerBar = [&] {
        GameObject* player = world.FindWithTag("Player");
        return player ? player->GetComponent<bar>() : nullptr;
    };
    ASSERT_NE(playerBar(), nullptr);
    int frames = 0;
    while (playerBar()->currentHealth > 0 && frames < 60 * 600) {
        frontend.frame(kFrame);
        ++frames;
    }
    ASSERT_LE(playerBar()->currentHealth, 0) << "nothing hurt a player standing still for 10 minutes";
    frontend.frame(kFrame);
    GameObject* lost = playerBar()->levellostpanel.get();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->activeInHierarchy());

    world.time().timeScale = 0;  // as the pause menu leaves it
    GameObject* restart = world.Find("restartButton");
    ASSERT_NE(restart, nullptr);
    ASSERT_NE(restart->GetComponent<Button>(), nullptr);
    EXPECT_TRUE(restart->GetComponent<Button>()->Click());
    frontend.frame(kFrame);
    frontend.frame(kFrame);

    EXPECT_EQ(host.scenes().buildIndex(), 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    ASSERT_NE(playerBar(), nullptr);
    EXPECT_EQ(playerBar()->currentHealth, playerBar()->maxHealth);
    EXPECT_FALSE(playerBar()->levellostpanel->activeInHierarchy());
    host.shutdown();
    resetGameStatics();
}

}  // namespace
}  // namespace pb
