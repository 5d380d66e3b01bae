// A player who never moves is overrun in the first level: the level-lost panel opens, and its
// restart button brings back a fresh level running at normal speed, even from a paused game.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/player/bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

using LevelLost = test::LevelSession;

TEST_F(LevelLost, StandingStillLosesAndRestartBringsBackAFreshLevel) {
    startLevel(1);

    auto playerBar = [&] {
        GameObject* player = world.FindWithTag("Player");
        return player ? player->GetComponent<bar>() : nullptr;
    };
    ASSERT_NE(playerBar(), nullptr);
    int played = 0;
    while (playerBar()->currentHealth > 0 && played < 60 * 600) {
        frames(1);
        ++played;
    }
    ASSERT_LE(playerBar()->currentHealth, 0) << "nothing hurt a player standing still for 10 minutes";
    frames(1);
    GameObject* lost = playerBar()->levellostpanel.get();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->activeInHierarchy());

    world.time().timeScale = 0;  // as the pause menu leaves it
    GameObject* restart = world.Find("restartButton");
    ASSERT_NE(restart, nullptr);
    ASSERT_NE(restart->GetComponent<Button>(), nullptr);
    press(restart->GetComponent<Button>()->key.c_str());
    frames(1);

    EXPECT_EQ(host.scenes().buildIndex(), 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    ASSERT_NE(playerBar(), nullptr);
    EXPECT_EQ(playerBar()->currentHealth, playerBar()->maxHealth);
    EXPECT_FALSE(playerBar()->levellostpanel->activeInHierarchy());
}

}  // namespace
}  // namespace pb
