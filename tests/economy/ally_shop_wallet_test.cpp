// The ally shop keeps the coin balance: it loads it on its first frame, then shows and saves it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/settings_store.h"
#include "engine/ui/text.h"
#include "game/combat/enemy_receivers.h"
#include "game/economy/coin_text.h"
#include "game/economy/shop_manager.h"
#include "support/game_world.h"

namespace pb::test {
namespace {

// Runs the ally shop against a real settings store in a folder of the test's own. SetUp empties
// the folder and provides the store to the world before the shop exists, so a test can first put a
// value under "coins" or in the static shopManager::coins. The frame it then runs moves the
// balance between the key, the static and the label.
class AllyShopWallet : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders apart, so two tests of this fixture never work on the
        // same settings.
        folder =
            std::filesystem::path(testing::TempDir()) /
            ("ally-wallet-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        store = std::make_unique<SettingsStore>(folder);
        game.world.provide<SettingsStore>(store.get());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    shopManager& addShop() {
        label = &game.world.CreateObject("coins").AddComponent<Text>();
        shopManager& shop = game.world.CreateObject("allyShop").AddComponent<shopManager>();
        shop.coinsTXT.reset(label);
        return shop;
    }

    GameWorld game;
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> store;
    Text* label = nullptr;
};

TEST_F(AllyShopWallet, AFreshInstallationShowsNoCoinsAndStoresThem) {
    addShop();
    game.frame();
    EXPECT_EQ(label->text, "$0");
    ASSERT_TRUE(store->HasKey("coins"));
    // The default of -1 tells a stored 0 from a value that is missing.
    EXPECT_EQ(store->GetFloat("coins", -1), 0);
}

TEST_F(AllyShopWallet, ASavedBalanceReplacesTheOneInMemoryExactly) {
    store->SetFloat("coins", 250.5f);
    // The 10 in memory differs from the saved value, so the 250.5 read after the frame can only
    // come from the store. A float holds 250.5 exactly, which makes the plain comparison sound.
    shopManager::coins = 10;
    addShop();
    game.frame();
    EXPECT_EQ(shopManager::coins, 250.5f);
    EXPECT_EQ(label->text, "$250.5");
}

TEST_F(AllyShopWallet, ABalanceSavedAsAWholeNumberIsLoadedToo) {
    // The key is written as an integer here, and after the frame it reads back as a float.
    store->SetInt("coins", 300);
    addShop();
    game.frame();
    EXPECT_EQ(shopManager::coins, 300);
    EXPECT_EQ(store->GetFloat("coins", -1), 300);
}

TEST_F(AllyShopWallet, WithoutASavedBalanceTheOneInMemoryStandsAndIsStored) {
    shopManager::coins = 7;
    addShop();
    game.frame();
    EXPECT_EQ(label->text, "$7");
    EXPECT_EQ(store->GetFloat("coins", -1), 7);
}

TEST_F(AllyShopWallet, TwoDefaultKillsShowAndSaveOneMoreCoinOnTheNextFrame) {
    game.addServices();
    addShop();
    game.frame();
    for (int i = 0; i < 2; ++i) {
        GameObject& imp = game.world.CreateObject("imp");
        imp.AddComponent<enemydamage>().TakeDamage(100);
    }
    EXPECT_EQ(shopManager::coins, 1);
    // TakeDamage raises the static at once, while the label waits for the shop's next frame: 1
    // coin in memory beside "$0" on screen.
    EXPECT_EQ(label->text, "$0");
    game.frame();
    EXPECT_EQ(label->text, "$1");
    EXPECT_EQ(store->GetFloat("coins", -1), 1);
}

TEST_F(AllyShopWallet, ResetErasesEveryKeyAndTheNextFrameStoresOnlyTheBalanceAgain) {
    // "someOtherKey" stands for keys the shop has no knowledge of; Reset has to erase those as
    // well.
    for (const char* key : {"levelsUnlocked", "MUTED", "gassyreferenceTXT", "someOtherKey"})
        store->SetInt(key, 2);
    shopManager::coins = 12;
    shopManager& shop = addShop();
    game.frame();
    shop.Reset();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(shopManager::coins, 12);
    game.frame();
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->GetFloat("coins", -1), 12);
}

struct CoinTextCase {
    float coins;
    const char* text;
};

class CoinText : public testing::TestWithParam<CoinTextCase> {};

TEST_P(CoinText, IsADollarAndTheAmountInSevenSignificantDigits) {
    EXPECT_EQ(coinText(GetParam().coins), GetParam().text);
}

// 12'345'678 has eight digits, so the seventh is rounded up: 1.2345678 becomes 1.234568E+07. For
// 10'000'000 the zeros after the 1 are dropped.
INSTANTIATE_TEST_SUITE_P(AllyShopWallet, CoinText,
                         testing::Values(CoinTextCase{0, "$0"}, CoinTextCase{0.5f, "$0.5"},
                                         CoinTextCase{250.5f, "$250.5"}, CoinTextCase{10'000'000, "$1E+07"},
                                         CoinTextCase{12'345'678, "$1.234568E+07"}));

}  // namespace
}  // namespace pb::test
