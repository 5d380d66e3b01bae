// The adverts of a shipped level, through the game's own services. The level-lost panel's revive: a
// player overrun while standing still watches the advert and is back with full health, the panel
// gone; a skipped advert leaves the level lost. The level-won panel's coin advert pays 200, on disk
// at once.
#include <gtest/gtest.h>

#include "engine/services/local_advertising.h"
#include "game/economy/game_services.h"
#include "game/player/bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

class LevelAdverts : public test::LevelSession {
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
        watchToTheEnd();
    }

    void watchToTheEnd() {
        ASSERT_TRUE(services.advertising()->showing());
        while (services.advertising()->showing()) frames(1);
        frames(1);
    }

    GameServices services;
};

TEST_F(LevelAdverts, AWatchedAdvertBringsThePlayerBack) {
    loseAndAskForARevive(AdvertOutcome::Complete);
    EXPECT_EQ(playerBar()->currentHealth, playerBar()->maxHealth);
    EXPECT_FALSE(playerBar()->levellostpanel->activeInHierarchy());
    EXPECT_EQ(host.scenes().buildIndex(), 1);
}

TEST_F(LevelAdverts, ASkippedAdvertLeavesTheLevelLost) {
    loseAndAskForARevive(AdvertOutcome::Skip);
    EXPECT_EQ(playerBar()->currentHealth, 0);
    EXPECT_TRUE(playerBar()->levellostpanel->activeInHierarchy());
}

TEST_F(LevelAdverts, TheWonPanelsCoinAdvertPaysTwoHundredOnDiskAtOnce) {
    services = installGameServices(host, {AdvertOutcome::Complete, {}});
    startLevel(1, 30);
    frames(60);
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
    frames(2);
    ASSERT_TRUE(world.Find("levelWonPanel"));
    press("V");
    ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
    EXPECT_FLOAT_EQ(shopManager::coins, 230);
    SettingsStore onDisk(dataFolder);
    onDisk.load();
    EXPECT_FLOAT_EQ(onDisk.GetFloat("coins"), 230);
}

}  // namespace
}  // namespace pb
