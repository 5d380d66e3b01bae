// No earned coin is lost at a scene change or at quitting, whether or not the scene has a shop, and
// a new run never saves its fresh 0 over a saved balance.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/headless_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/combat/enemy_receivers.h"
#include "game/economy/game_services.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"

namespace pb {
namespace {

// A run of the game over three scenes: "field" with one default enemy, "camp" with nothing and
// "shop" with an ally shop; the first two have no shop.
class SavedCoins : public testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        folder =
            std::filesystem::path(testing::TempDir()) /
            ("saved-coins-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        quit();
        std::filesystem::remove_all(folder);
        resetGameStatics();
    }

    // What an earlier run left in the saved settings.
    void savedBefore(float coins) {
        SettingsStore earlier(folder);
        earlier.SetFloat("coins", coins);
        ASSERT_TRUE(earlier.save());
    }
    void open() {
        host = std::make_unique<GameHost>(
            GameHost::Options{PB_SOURCE_DIR "/tests/economy/fixtures/wallet", 1, folder},
            std::make_unique<HeadlessAudio>(""));
        ASSERT_TRUE(host->ok());
        frontend = std::make_unique<Frontend>(*host);
    }
    void start(const char* scene) {
        open();
        services = installGameServices(*host);
        ASSERT_TRUE(host->scenes().loadFirst(scene).empty());
    }
    void frame() { frontend->frame(1.0f / 60); }
    void killTheImp() { host->world().FindWithTag("Enemy")->GetComponent<enemydamage>()->TakeDamage(100); }
    void changeScene(const char* scene) {
        host->scenes().LoadScene(scene);
        frame();
        ASSERT_EQ(host->scenes().activeScene(), scene);
    }
    // The process ends: the game's systems go first, then the host, which saves as it shuts down.
    void quit() {
        services = {};
        frontend.reset();
        host.reset();
    }
    // What the disk holds once the writes handed over so far are done.
    float savedCoins() const {
        if (host && host->settings()) host->settings()->flush();
        SettingsStore saved(folder);
        saved.load();
        return saved.GetFloat("coins", -1);
    }

    std::filesystem::path folder;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Frontend> frontend;
    GameServices services;
};

TEST_F(SavedCoins, CoinsPaidWithoutAShopAreOnDiskAfterASceneChange) {
    start("field");
    killTheImp();
    frame();
    changeScene("camp");
    EXPECT_EQ(savedCoins(), 0.5f);
}

TEST_F(SavedCoins, CoinsPaidWithoutAShopAreOnDiskAfterASaveAndAfterQuitting) {
    start("field");
    killTheImp();
    frame();
    host->saveSettings();
    EXPECT_EQ(savedCoins(), 0.5f);

    shopManager::coins += 200;  // a coin advert watched in the same scene
    frame();
    host->shutdown();
    EXPECT_EQ(savedCoins(), 200.5f);
}

TEST_F(SavedCoins, ARunStartingFromASavedBalanceAddsAKillToIt) {
    savedBefore(250.5f);
    start("field");
    EXPECT_EQ(shopManager::coins, 250.5f);
    killTheImp();
    frame();
    quit();
    EXPECT_EQ(savedCoins(), 251);
}

TEST_F(SavedCoins, ARunThatEarnsNothingLeavesTheSavedBalanceAlone) {
    savedBefore(250.5f);
    start("camp");
    for (int i = 0; i < 200; ++i) frame();  // past the delayed write
    changeScene("field");
    quit();
    EXPECT_EQ(savedCoins(), 250.5f);
}

TEST_F(SavedCoins, TheNextAllyShopStartsFromWhatAShoplessSceneEarned) {
    savedBefore(10);
    start("field");
    killTheImp();
    frame();
    changeScene("shop");
    frame();
    EXPECT_EQ(shopManager::coins, 10.5f);
    EXPECT_EQ(host->settings()->GetFloat("coins"), 10.5f);
}

TEST_F(SavedCoins, TheBalanceSetOnTheCommandLineIsTheOneTheRunStartsWith) {
    savedBefore(5);
    open();
    host->settings()->SetInt("coins", 300);  // --set coins=300, applied before the game's systems
    services = installGameServices(*host);
    EXPECT_EQ(shopManager::coins, 300);
}

TEST_F(SavedCoins, AHostWithoutSavedSettingsRunsWithoutASavePoint) {
    host =
        std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/tests/economy/fixtures/wallet", 1, {}},
                                   std::make_unique<HeadlessAudio>(""));
    frontend = std::make_unique<Frontend>(*host);
    services = installGameServices(*host);
    ASSERT_TRUE(host->scenes().loadFirst("field").empty());
    killTheImp();
    frame();
    EXPECT_EQ(shopManager::coins, 0.5f);
}

}  // namespace
}  // namespace pb
