// The level-lost panel's revive, through the shipped level and the game's own services: a player
// overrun while standing still watches the advert and is back with full health, the panel gone; a
// skipped advert leaves the level lost.
#include <gtest/gtest.h>

#include "engine/services/local_advertising.h"
#include "game/economy/game_services.h"
#include "game/player/bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

class ReviveAdvert : public test::LevelSession {
protected:
    bar* playerBar() {
        GameObject* player = world.FindWithTag("Player");
        return player ? player->GetComponent<bar>() : nullptr;
    }
    // Stands still until overrun, waits long enough to be hit again many times, then presses revive.
    void loseAndAskForARevive(AdvertOutcome outcome) {
        services = installGameServices(host, {outcome, {}});
        startLevel(1);
        ASSERT_NE(playerBar(), nullptr);
        for (int played = 0; playerBar()->currentHealth > 0 && played < 60 * 600; ++played) frames(1);
        ASSERT_EQ(playerBar()->currentHealth, 0) << "nothing hurt a player standing still for 10 minutes";
        frames(120);
        EXPECT_EQ(playerBar()->currentHealth, 0) << "a fallen player takes no more hits";
        ASSERT_TRUE(playerBar()->levellostpanel->activeInHierarchy());
        press("V");
        ASSERT_TRUE(services.advertising()->showing());
        while (services.advertising()->showing()) frames(1);
        frames(1);
    }

    GameServices services;
};

TEST_F(ReviveAdvert, AWatchedAdvertBringsThePlayerBack) {
    loseAndAskForARevive(AdvertOutcome::Complete);
    EXPECT_EQ(playerBar()->currentHealth, playerBar()->maxHealth);
    EXPECT_FALSE(playerBar()->levellostpanel->activeInHierarchy());
    EXPECT_EQ(host.scenes().buildIndex(), 1);
}

TEST_F(ReviveAdvert, ASkippedAdvertLeavesTheLevelLost) {
    loseAndAskForARevive(AdvertOutcome::Skip);
    EXPECT_EQ(playerBar()->currentHealth, 0);
    EXPECT_TRUE(playerBar()->levellostpanel->activeInHierarchy());
}

}  // namespace
}  // namespace pb
