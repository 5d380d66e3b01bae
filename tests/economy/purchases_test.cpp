// The coin packs over the local store: what each pack pays, once per transaction and saved at once,
// what a failure leaves, and a purchase the store tells again after its grant was lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/services/local_store.h"
#include "engine/ui/player_notices.h"
#include "game/economy/coin_grant.h"
#include "game/economy/iap_shop.h"
#include "game/economy/purchase_journal.h"
#include "game/economy/shop_manager.h"
#include "game/economy/store_identity.h"
#include "game/game_types.h"
#include "support/command_run.h"

namespace pb {
namespace {

// Follows a coin pack from the purchase to the saved balance, with the LocalStore and an IAPshop
// in one world. Buying opens a sheet that settles while frames run; the IAPshop then pays into the
// static shopManager::coins, saves, and records the transaction in the PurchaseJournal, after
// which the purchase leaves pending(). Some tests call OnPurchaseComplete directly instead, to
// choose the product and transaction themselves. The journal and the catalogue reader are also
// tested alone.
constexpr float kFrame = 1.0f / 60;

// Reads the shipped catalogue, so the tests buy the packs the game sells. The reader's problem
// text is dropped here; a file that failed to load would show as missing products.
std::vector<Product> catalogue() {
    return LocalStore::readCatalogue(PB_SOURCE_DIR "/content/store_catalogue.json", appStoreIdentifier())
        .products;
}

// A scene with the store and the coin store's IAPshop, on saved settings in a folder of the test's own.
class Purchases : public testing::Test {
protected:
    void SetUp() override {
        // The coins are static and outlive the fixture, so they are reset before and after each
        // test.
        resetGameStatics();
        // Without this, tailContains could find a line that an earlier test wrote.
        Log::clearTail();
        world.provide<SettingsStore>(&store);
        shop = &world.CreateObject("coinStore").AddComponent<IAPshop>();
    }
    void TearDown() override { resetGameStatics(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // Waits out the sheet at 60 frames a second. The two extra frames make up for the fraction
    // lost in the cast and let the result arrive.
    void buy(const std::string& item) {
        local->Purchase(local->productId(item));
        frames(int(LocalStore::kSheetSeconds * 60) + 2);
    }
    // Loads a second store from the folder, so a balance held only in memory does not count as
    // saved; -1 means none was found.
    float savedCoins() const {
        SettingsStore onDisk(folder);
        onDisk.load();
        return onDisk.GetFloat("coins", -1);
    }
    Product product(const std::string& id, const std::string& transaction) const {
        return {id, {}, {}, transaction};
    }

    // The order matters: the folder comes first because the store and the LocalStore are built
    // from it. Destruction runs backwards, so the LocalStore goes before the world it works in,
    // and the world before the settings it points to.
    std::filesystem::path folder = test::freshScratchFolder("purchases-");
    SettingsStore store{folder};
    World world;
    std::unique_ptr<LocalStore> local = std::make_unique<LocalStore>(world, appStoreIdentifier(), catalogue(),
                                                                     folder, PurchaseOutcome::Complete);
    IAPshop* shop = nullptr;
};

// The balance carries over from pack to pack: 2000, 7000, 17000 and so on up to 77000. Memory and
// disk are compared after each one, so a save put off to the end would fail.
TEST_F(Purchases, EachPackPaysExactlyItsCoinsSavedAtOnceAndIsThenConfirmed) {
    const float coins[] = {2000, 5000, 10000, 15000, 20000, 25000};
    float total = 0;
    for (int n = 1; n <= 6; ++n) {
        buy("item" + std::to_string(n));
        total += coins[n - 1];
        EXPECT_FLOAT_EQ(shopManager::coins, total) << "pack " << n;
        EXPECT_FLOAT_EQ(savedCoins(), total) << "pack " << n;
        EXPECT_TRUE(local->pending().empty()) << "pack " << n;
    }
    EXPECT_EQ(local->products().size(), 6u);
}

// The player sees what a pack paid, for a few seconds; a pack told twice is not confirmed twice.
TEST_F(Purchases, APaidPackSaysWhatItPaidForAFewSecondsAndARepeatSaysNothing) {
    GameObject& label = world.CreateObject("packBought");
    label.SetActive(false);
    shop->confirmation.reset(&label.AddComponent<Text>());
    const Product pack = product(local->productId("item2"), "T9");
    shop->OnPurchaseComplete(pack);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(shop->confirmation->text, "+5000 coins");
    // Stops ten frames before the time is up; the next twenty end ten frames after it.
    frames(int(IAPshop::kConfirmationSeconds * 60) - 10);
    EXPECT_TRUE(label.activeSelf());
    frames(20);
    EXPECT_FALSE(label.activeSelf());
    shop->OnPurchaseComplete(pack);
    EXPECT_FALSE(label.activeSelf()) << "paid once, told once";
}

TEST_F(Purchases, AnIdentifierThatDiffersInLetterCaseGrantsNothingAndStaysPending) {
    shop->OnPurchaseComplete(product(local->productId("Item2"), "T77"));
    std::string shouted = local->productId("item2");
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : shouted) c = char(std::toupper(static_cast<unsigned char>(c)));
    shop->OnPurchaseComplete(product(shouted, "T78"));
    EXPECT_FLOAT_EQ(shopManager::coins, 0);
    // A recorded number counts as paid, so recording a refused purchase would block a later grant.
    EXPECT_FALSE(PurchaseJournal(store).holds(78));
}

TEST_F(Purchases, ACancelledPurchaseOnlyWritesItsLine) {
    local->setOutcome(PurchaseOutcome::Cancel);
    buy("item1");
    EXPECT_TRUE(
        Log::tailContains("Purchase of " + local->productId("item1") + " failed due to UserCancelled"));
    EXPECT_FLOAT_EQ(shopManager::coins, 0);
    // No shopManager runs in this world to store the balance, so the key would have to come from a
    // grant.
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(local->pending().empty());
}

TEST_F(Purchases, TheSameTransactionToldTwicePaysOnce) {
    const Product pack = product(local->productId("item3"), "T5");
    shop->OnPurchaseComplete(pack);
    shop->OnPurchaseComplete(pack);
    EXPECT_FLOAT_EQ(shopManager::coins, 10000);
    // The same pack under a new number is a new purchase: the journal goes by transaction, not by
    // product.
    shop->OnPurchaseComplete(product(local->productId("item3"), "T6"));
    EXPECT_FLOAT_EQ(shopManager::coins, 20000);
    EXPECT_FLOAT_EQ(savedCoins(), 20000);
}

TEST_F(Purchases, APurchaseNobodyGrantedIsToldAgainToTheNextStoreAndListener) {
    // Removes the only listener before buying, so the purchase completes with nobody to grant it.
    world.Destroy(&shop->gameObject());
    frames(1);
    buy("item4");
    ASSERT_EQ(local->pending().size(), 1u);
    EXPECT_FLOAT_EQ(shopManager::coins, 0);

    // The game restarts: a new store reads what is pending from its file.
    local.reset();
    // The old store was destroyed first, so two never work on the same file. This one finds the
    // purchase with its grant still owed.
    local = std::make_unique<LocalStore>(world, appStoreIdentifier(), catalogue(), folder);
    ASSERT_EQ(local->pending().size(), 1u);
    world.CreateObject("coinStore").AddComponent<IAPshop>();
    frames(1);
    EXPECT_FLOAT_EQ(shopManager::coins, 15000);
    EXPECT_TRUE(local->pending().empty());
    local.reset();
    // A further restart shows that the confirmation reached the file and not only memory.
    local = std::make_unique<LocalStore>(world, appStoreIdentifier(), catalogue(), folder);
    EXPECT_TRUE(local->pending().empty());
}

TEST_F(Purchases, ASecondPurchaseWhileASheetIsOpenFailsAsPending) {
    local->setOutcome(PurchaseOutcome::Player);
    local->Purchase(local->productId("item1"));
    local->Purchase(local->productId("item2"));
    frames(1);
    EXPECT_TRUE(Log::tailContains("failed due to ExistingPurchasePending"));
    // Settles the sheet still open for item1: 2000 coins arrive, not the 5000 of the refused
    // item2.
    local->buy();
    frames(1);
    EXPECT_FLOAT_EQ(shopManager::coins, 2000);
}

// One key marks how far all numbers count as paid, and a number paid beyond a gap takes its own
// key. So 1, 3, 4 need three keys: the mark at 1, and one each for 3 and 4. Paying 2 closes the
// gap and leaves the mark alone.
TEST(PurchaseJournalTest, StaysAFewKeysAndRefusesEveryNumberItHasSeen) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> paid;
        std::size_t keys;  // the journal's keys in the settings afterwards
    };
    std::vector<std::int64_t> many, gapped{1};
    for (std::int64_t n = 1; n <= 500; ++n) many.push_back(n);
    // Skips 2, then pays kMaxLooseEntries + 1 numbers, one more than may stand loose, so the
    // journal must fold them into its mark despite the gap.
    for (std::int64_t n = 3; n <= 3 + PurchaseJournal::kMaxLooseEntries; ++n) gapped.push_back(n);
    for (const Case& c :
         {Case{"in order", many, 1}, Case{"out of order, the gap filled later", {1, 3, 4, 2}, 1},
          Case{"a gap left open", {1, 3, 4}, 3}, Case{"a gap too many paid after", gapped, 1}}) {
        SCOPED_TRACE(c.name);
        SettingsStore settings(test::freshScratchFolder("journal-"));
        PurchaseJournal journal(settings);
        for (std::int64_t n : c.paid) {
            EXPECT_FALSE(journal.holds(n)) << n;
            EXPECT_TRUE(journal.record(n)) << n;
        }
        // Asked again after the last payment, because folding keys together must not lose an
        // earlier number.
        for (std::int64_t n : c.paid) EXPECT_TRUE(journal.holds(n)) << n;
        EXPECT_EQ(journal.highest(), *std::max_element(c.paid.begin(), c.paid.end()));
        EXPECT_FALSE(journal.holds(journal.highest() + 1));
        EXPECT_EQ(settings.entries().size(), c.keys);
    }
}

// Settings that already hold as many keys as they may: the journal has no room for a first entry.
class FullSettings : public Purchases {
protected:
    void SetUp() override {
        Purchases::SetUp();
        // Made while there is still room, so that paying later needs no new key for the balance.
        store.SetFloat("coins", 100);
        // Counts the store's real entries, so keys already present are included in the limit.
        for (std::size_t i = 0; store.entries().size() < SettingsStore::kMaxKeys; ++i)
            store.SetInt("filler" + std::to_string(i), 1);
        store.DeleteKey("filler0");
        store.save();
    }
};

TEST_F(FullSettings, APackWhoseJournalEntryIsRefusedPaysNothingStaysPendingAndTellsThePlayer) {
    PlayerNotices notices;
    world.provide<PlayerNotices>(&notices);
    // The journal's mark takes the last free key; the coins' key is already there.
    store.SetInt("filler0", 1);
    shopManager::coins = 100;
    buy("item2");
    EXPECT_FLOAT_EQ(shopManager::coins, 100);
    EXPECT_FLOAT_EQ(savedCoins(), 100);
    ASSERT_EQ(local->pending().size(), 1u) << "the store must tell it again";
    EXPECT_EQ(notices.take(), kPurchaseDelayedNotice);
    buy("item3");
    // The take() above emptied the notices, so nothing here means the second refusal added none.
    EXPECT_EQ(notices.take(), std::nullopt) << "told once";

    // Room again: the next time the coin store opens, both are paid, once.
    store.DeleteKey("filler1");
    store.DeleteKey("filler2");
    world.Destroy(&shop->gameObject());
    world.CreateObject("coinStore").AddComponent<IAPshop>();
    frames(2);
    EXPECT_FLOAT_EQ(shopManager::coins, 100 + 5000 + 10000);
    EXPECT_FLOAT_EQ(savedCoins(), 100 + 5000 + 10000);
    EXPECT_TRUE(local->pending().empty());
}

TEST_F(Purchases, ATransactionTheStoreCouldNotHaveIssuedPaysNothing) {
    // Covers a missing id, a wrong letter, numbers out of range and one too long for an integer
    // type. All go to the same shop, so a payment for one would also show in the checks after it.
    for (const std::string& id : {std::string(), std::string("T0"), std::string("T-1"), std::string("t5"),
                                  std::string("T2147483647"), "T" + std::string(300, '9')}) {
        shop->OnPurchaseComplete(product(local->productId("item1"), id));
        EXPECT_FLOAT_EQ(shopManager::coins, 0) << id;
    }
}

TEST(StoreCatalogue, ABrokenFileSaysWhatIsWrongAndSellsNothing) {
    const std::filesystem::path dir = test::freshScratchFolder("catalogue-");
    struct Case {
        const char* text;
        const char* problem;
    };
    // One case each for text that is not JSON, JSON of the wrong shape, and a product with fields
    // missing, where the message has to name the entry.
    for (const Case& c : {Case{"{\"products\": [", "parse error"}, Case{"[]", "expected {\"products\""},
                          Case{"{\"products\": [{\"item\": \"item1\", \"title\": \"x\"}]}", "products[0]"}}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the read; opening it again replaces the previous case.
        std::ofstream(dir / "catalogue.json") << c.text;
        const auto read = LocalStore::readCatalogue(dir / "catalogue.json", "app");
        EXPECT_TRUE(read.products.empty()) << c.text;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    }
}

}  // namespace
}  // namespace pb
