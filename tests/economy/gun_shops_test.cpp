// The three shops that sell guns (gun shop, ammo shop, in-level shop) over the one coin balance: a
// purchase charges the exact price once, stores the gun's key and the balance at once, hides the
// gun's lock from the next frame, and an owned gun is never charged for again.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/registry.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/combat/enemy_receivers.h"
#include "game/economy/ammo_shop.h"
#include "game/economy/button_info2.h"
#include "game/economy/coin_saver.h"
#include "game/economy/gun_ownership.h"
#include "game/economy/gunshop_manager.h"
#include "game/economy/mega_button_info.h"
#include "game/economy/mega_shop_manager.h"
#include "game/economy/shop_manager.h"
#include "game/shared/gun_table.h"
#include "support/game_world.h"

namespace pb::test {
namespace {

// Runs the same purchase tests over three shop classes and seven guns. The fixture seeds a fresh
// settings store, open() builds the shop of the current case and stores its actions in buy,
// ownership and reset, and the tests then use those without knowing the class. Keys and balances
// have to be set before open(), because it runs the shop's first frame. A last test leaves the
// fixture aside and checks the in-level shop together with the coin saver.
enum class Kind { gunShop, ammoShop, inLevelShop };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::gunShop:
            return "GunShop";
        case Kind::ammoShop:
            return "AmmoShop";
        case Kind::inLevelShop:
            return "InLevelShop";
    }
    return "";
}

// The item ID a gun's button carries in each shop that reads one: the gun shop numbers the guns by
// price from 1, the in-level shop from 10 after its nine allies.
int itemIdOf(ShopGun gun, int firstItem) {
    const auto& byPrice = gunTable().byPrice();
    for (size_t i = 0; i < byPrice.size(); ++i)
        if (byPrice[i] == gun) return firstItem + int(i);
    return -1;
}

struct Case {
    Kind kind;
    std::string gun;  // its id in the gun table
};

// One shop of the case's kind in a world with saved settings and an event system, each gun's lock
// shown as a fresh scene places it, and a pressed gun button carrying the gun's item.
class GunShops : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) /
                 ("gun-shops-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(folder);
        store = std::make_unique<SettingsStore>(folder);
        world.provide<SettingsStore>(store.get());
        GameObject& events = world.CreateObject("EventSystem");
        events.setTag("Event");
        eventSystem = &events.AddComponent<EventSystem>();
        for (ShopGun g = 0; g < gunTable().soldCount(); ++g)
            locks.push_back(&world.CreateObject(gunTable().sold(g).id));
        coinsLabel = &world.CreateObject("coinsTXT").AddComponent<Text>();
        priceLabel = &world.CreateObject("PriceTXT").AddComponent<Text>();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    ShopGun gun() const { return gunTable().findSold(GetParam().gun).value(); }
    GameObject& lock() const { return *locks[gun()]; }
    float price() const { return float(gunTable().sold(gun()).price); }
    const std::string& key() const { return gunTable().sold(gun()).saved; }

    template <class Shop>
    Shop& place(Shop& shop) {
        GunLockFields& view = shop;
        for (size_t i = 0; i < locks.size(); ++i) view.lockOf(i).reset(locks[i]);
        return shop;
    }

    // Opens the shop (its first frame runs) and wires `buy` to press the gun's button in it.
    void open() {
        GameObject& shopObject = world.CreateObject("shop");
        GameObject& button = world.CreateObject("gunButton");
        switch (GetParam().kind) {
            case Kind::gunShop: {
                auto& shop = place(shopObject.AddComponent<gunshopManager>());
                shop.coinsTXT.reset(coinsLabel);
                auto& info = button.AddComponent<ButtonInfo2>();
                info.ItemID2 = itemIdOf(gun(), 1);
                info.PriceTXT.reset(priceLabel);
                info.gunShopManager.reset(&shopObject);
                // These functions keep a reference to the shop component, so they may be called
                // only while the shop object exists.
                buy = [&shop, this] { pressGun(shop); };
                ownership = [&shop, this] { return shop.ownership(gun()); };
                reset = [&shop] { shop.Reset(); };
                break;
            }
            // The ammo shop gets no item ID, coin label or price label: its method alone decides
            // which gun is bought, and tests skip their label checks for it.
            case Kind::ammoShop: {
                auto& shop = place(shopObject.AddComponent<ammoShop>());
                buy = [&shop, this] { pressGun(shop); };
                ownership = [&shop, this] { return shop.ownership(gun()); };
                reset = [&shop] { shop.Reset(); };
                break;
            }
            case Kind::inLevelShop: {
                auto& shop = place(shopObject.AddComponent<megaShopManager>());
                shop.coinsTXT.reset(coinsLabel);
                // The button carries two components with the same ID: ButtonInfo2 for the
                // purchase, and megaButtonInfo below for the price label.
                button.AddComponent<ButtonInfo2>().ItemID2 = itemIdOf(gun(), megaShopManager::kFirstGunItem);
                auto& info = button.AddComponent<megaButtonInfo>();
                info.ItemID = itemIdOf(gun(), megaShopManager::kFirstGunItem);
                info.PriceTXT.reset(priceLabel);
                info.ShopManager.reset(&shopObject);
                buy = [&shop, this] { pressGun(shop); };
                ownership = [&shop, this] { return shop.ownership(gun()); };
                // Left empty, and calling an empty std::function throws, so tests that use reset
                // belong in GunShopsWithReset, whose cases leave this shop out.
                reset = {};
                break;
            }
        }
        // Tests call the shop's methods directly instead of clicking a Button, so the selection a
        // click would make is set by hand.
        eventSystem->SetSelectedGameObject(&button);
        game.frame();
    }

    // Through the operation the gun's button names, as a scene binds it.
    template <class Shop>
    void pressGun(Shop& shop) {
        const OperationInfo* purchase =
            TypeRegistry::instance().find(typeIdOf<Shop>())->findOperation(gunTable().sold(gun()).buy);
        ASSERT_NE(purchase, nullptr);
        purchase->call(shop, {});
    }

    bool hasCoinLabel() const { return GetParam().kind != Kind::ammoShop; }
    bool hasPriceLabel() const { return GetParam().kind != Kind::ammoShop; }

    GameWorld game;
    World& world = game.world;
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> store;
    EventSystem* eventSystem = nullptr;
    std::vector<GameObject*> locks;
    Text* coinsLabel = nullptr;
    Text* priceLabel = nullptr;
    std::function<void()> buy;
    std::function<int()> ownership;
    std::function<void()> reset;
};

TEST_P(GunShops, ABalanceEqualToThePriceBuysTheGunAndSavesItAtOnce) {
    shopManager::coins = price();
    open();
    EXPECT_TRUE(lock().activeSelf());
    if (hasPriceLabel()) {
        EXPECT_EQ(priceLabel->text, "$" + std::to_string(int(price())));
    }
    buy();
    EXPECT_EQ(shopManager::coins, 0);
    EXPECT_EQ(store->GetInt(key(), 0), kOwned);
    EXPECT_EQ(store->GetFloat("coins", -1), 0);
    EXPECT_EQ(ownership(), kOwned);
    if (hasCoinLabel()) {
        EXPECT_EQ(coinsLabel->text, "$0");
    }
    game.frame();
    EXPECT_FALSE(lock().activeSelf());
    if (hasPriceLabel()) {
        EXPECT_EQ(priceLabel->text, "Owned");
    }
    for (size_t i = 0; i < locks.size(); ++i)
        if (locks[i] != &lock()) {
            EXPECT_TRUE(locks[i]->activeSelf()) << locks[i]->name();
        }
}

// A frame runs after the refused purchase, so a late change to lock or label would show as well.
// The label has the form of one less than the price plus ".5": a price of 100 would give "$99.5".
TEST_P(GunShops, HalfACoinShortChangesNothing) {
    shopManager::coins = price() - 0.5f;
    open();
    buy();
    game.frame();
    EXPECT_EQ(shopManager::coins, price() - 0.5f);
    EXPECT_FALSE(store->HasKey(key()));
    EXPECT_TRUE(lock().activeSelf());
    if (hasCoinLabel()) {
        EXPECT_EQ(coinsLabel->text, "$" + std::to_string(int(price()) - 1) + ".5");
    }
}

TEST_P(GunShops, AnOwnedGunIsNotChargedForAgain) {
    store->SetInt(key(), kOwned);
    // Enough for both presses below, so a shop that ignored ownership would really charge and be
    // caught.
    shopManager::coins = 3 * price();
    open();
    EXPECT_FALSE(lock().activeSelf());
    buy();
    buy();
    EXPECT_EQ(shopManager::coins, 3 * price());
    if (hasPriceLabel()) {
        EXPECT_EQ(priceLabel->text, "Owned");
    }
}

// No frame runs between the two presses, so the second is refused only if ownership already counts
// at once. The balance would cover it, and one price must remain.
TEST_P(GunShops, ABoughtGunCannotBeBoughtTwiceInARow) {
    shopManager::coins = 2 * price();
    open();
    buy();
    buy();
    EXPECT_EQ(shopManager::coins, price());
}

// The in-level shop has no Reset.
using GunShopsWithReset = GunShops;

// The purchase leaves 10 coins, which stay in memory when the store is emptied. The lock stays
// hidden after a further frame although the gun's key is gone.
TEST_P(GunShopsWithReset, ResetWhileOpenErasesTheKeysAndKeepsTheBalanceAndTheLiveLocks) {
    shopManager::coins = price() + 10;
    open();
    buy();
    // A key no gun shop writes in these tests, added to show that Reset empties the whole store
    // and not just the gun keys.
    store->SetInt("levelsUnlocked", 3);
    reset();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(shopManager::coins, 10);
    game.frame();
    EXPECT_FALSE(lock().activeSelf());
    if (hasCoinLabel()) {
        EXPECT_EQ(coinsLabel->text, "$10");
    }
}

// Every gun the shipped table sells, read here because the cases are made before the test run
// reads the process's table.
std::vector<Case> casesOf(std::initializer_list<Kind> kinds) {
    ContentErrors errors;
    const GunTable table = GunTable::load(PB_SOURCE_DIR "/content", errors);
    std::vector<Case> cases;
    for (Kind kind : kinds)
        for (ShopGun g = 0; g < table.soldCount(); ++g) cases.push_back({kind, table.sold(g).id});
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return std::string(kindName(info.param.kind)) + info.param.gun;
}

INSTANTIATE_TEST_SUITE_P(EveryGunInEveryShop, GunShops,
                         testing::ValuesIn(casesOf({Kind::gunShop, Kind::ammoShop, Kind::inLevelShop})),
                         caseName);
INSTANTIATE_TEST_SUITE_P(EveryGunInEveryShop, GunShopsWithReset,
                         testing::ValuesIn(casesOf({Kind::gunShop, Kind::ammoShop})), caseName);

// The in-level shop used to keep a wallet of its own over "coins", so kills while it was open were
// written over on the next frame. Now it mirrors the balance, and the coin saver keeps the key.
TEST(InLevelShopWallet, KillsWhileItIsOpenRaiseTheSavedCoinsAndItsLabel) {
    GameWorld game;
    game.addServices();
    const auto folder = std::filesystem::path(testing::TempDir()) / "in-level-wallet";
    std::filesystem::remove_all(folder);
    SettingsStore store(folder);
    // Stored before the saver and the shop are made, so 40 is the balance they start from.
    store.SetFloat("coins", 40);
    game.world.provide<SettingsStore>(&store);
    CoinSaver saver(game.world, store);
    Text& label = game.world.CreateObject("coinsTXT").AddComponent<Text>();
    megaShopManager& shop = game.world.CreateObject("shop").AddComponent<megaShopManager>();
    shop.coinsTXT.reset(&label);
    game.frame();
    EXPECT_EQ(label.text, "$40");
    for (int i = 0; i < 4; ++i) game.world.CreateObject("imp").AddComponent<enemydamage>().TakeDamage(100);
    game.frame();
    // Reads the shop's own coins member, which has to follow the shared balance instead of keeping
    // the 40 it first showed.
    EXPECT_EQ(shop.coins, 42);
    EXPECT_EQ(label.text, "$42");
    EXPECT_EQ(store.GetFloat("coins", -1), 42);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pb::test
