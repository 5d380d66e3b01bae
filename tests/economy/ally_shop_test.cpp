// The ally shop's price table, its buttons' price labels and its nine buy operations: the pressed
// button prices the purchase, the operation picks the ally, and a purchase it cannot pay does nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/allies/ally_spawner.h"
#include "game/economy/button_info.h"
#include "game/economy/shop_manager.h"
#include "support/game_world.h"

namespace pb::test {
namespace {

// Copies are named after the ally kind, so a test can count what was summoned.
class KindTemplate final : public ObjectTemplate {
public:
    explicit KindTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    // The copy is a bare object with no components; its name is the one thing the tests look at.
    GameObject& build(World& world, GameObject* parent) const override {
        return world.CreateObject(name_, parent);
    }

private:
    std::string name_;
};

// A level with the event system, a summoner holding all ten ally templates and an ally shop whose
// table has been filled by its first frame.
class AllyShop : public testing::Test {
protected:
    // Builds the whole chain a purchase walks: the tagged event object, the summoner with its
    // point and templates, and the shop that refers to both label and summoner. The shop is wired
    // before the frame at the end runs.
    void SetUp() override {
        GameObject& events = world.CreateObject("EventSystem");
        // The shop depends on this tag to reach the event system; the NoEventObject case below
        // takes it away and the purchase fails.
        events.setTag("Event");
        eventSystem = &events.AddComponent<EventSystem>();

        GameObject& point = world.CreateObject("allyspawnPoint");
        GameObject& summonerObject = world.CreateObject("allySpawner");
        summoner = &summonerObject.AddComponent<allySpawner>();
        summoner->allyspawnPoint.reset(&point);
        summoner->Bclown = Prefab{&bclown};
        summoner->Cclown = Prefab{&cclown};
        summoner->gassy = Prefab{&gassy};
        summoner->imp = Prefab{&imp};
        summoner->roller = Prefab{&roller};
        summoner->speed = Prefab{&speed};
        summoner->spiny = Prefab{&spiny};
        summoner->wizard = Prefab{&wizard};
        summoner->Followwizard = Prefab{&followwizard};
        summoner->dual = Prefab{&dual};

        shopObject = &world.CreateObject("allyShop");
        shop = &shopObject->AddComponent<shopManager>();
        coinsLabel = &world.CreateObject("coinsTXT").AddComponent<Text>();
        shop->coinsTXT.reset(coinsLabel);
        shop->AS.reset(summoner);
        // Fills the price table. Until then items are priced 0, so a purchase made before this
        // frame would cost nothing.
        game.frame();
    }

    // A shop button as the scenes wire it: a press runs `operation` on the shop.
    Button& addButton(const std::string& operation, int itemId) {
        GameObject& o = world.CreateObject("buy");
        Button& button = o.AddComponent<Button>();
        // The operation is looked up by its name in the type registry, so these tests also cover
        // the registration of the nine buy operations, not just the methods.
        const ComponentTypeInfo* type = TypeRegistry::instance().find("shopManager");
        Binding binding;
        binding.target.reset(shopObject);
        binding.type = type->id;
        binding.operation = type->findOperation(operation);
        // A name the registry does not know is reported here with its text, rather than showing up
        // later as a click with no effect.
        EXPECT_NE(binding.operation, nullptr) << operation;
        button.onClick.push_back(binding);
        ButtonInfo& info = o.AddComponent<ButtonInfo>();
        // This ID alone sets the price; the operation bound above sets the kind. The two are
        // independent, which lets tests pair them freely.
        info.ItemID = itemId;
        info.ShopManager.reset(shopObject);
        return button;
    }

    size_t countNamed(const std::string& name) const {
        size_t n = 0;
        for (const auto& o : world.objects()) n += o->name() == name;
        return n;
    }
    // Sums over all ten kinds, including dual, which none of the buy operations tested here
    // summons. A purchase that brought the wrong kind, or an extra one, therefore changes the
    // total.
    size_t alliesSummoned() const {
        size_t n = 0;
        for (const char* kind : {"Bclown", "Cclown", "gassy", "imp", "roller", "speed", "spiny", "wizard",
                                 "Followwizard", "dual"})
            n += countNamed(kind);
        return n;
    }

    // Must stay declared ahead of world, which is a reference into it and is bound during member
    // initialisation.
    GameWorld game;
    World& world = game.world;
    KindTemplate bclown{"Bclown"}, cclown{"Cclown"}, gassy{"gassy"}, imp{"imp"}, roller{"roller"},
        speed{"speed"}, spiny{"spiny"}, wizard{"wizard"}, followwizard{"Followwizard"}, dual{"dual"};
    EventSystem* eventSystem = nullptr;
    allySpawner* summoner = nullptr;
    GameObject* shopObject = nullptr;
    shopManager* shop = nullptr;
    Text* coinsLabel = nullptr;
};

// Row 1 holds the item numbers and row 2 the prices. The whole array is compared, so row 0, column
// 0 and the price of item 10 must all still be 0.
TEST_F(AllyShop, TheFirstFrameNumbersTheItemsAndPricesTheFirstNine) {
    std::array<std::array<int, 11>, 11> expected{};
    for (int n = 1; n <= 10; ++n) expected[1][n] = n;
    const int prices[] = {100, 100, 200, 250, 300, 500, 550, 600, 700};
    for (int n = 1; n <= 9; ++n) expected[2][n] = prices[n - 1];
    EXPECT_EQ(shop->aids, expected);
}

// The shop is created after the fixture's frame, so it has not had one of its own: item 9 costs 0
// at first and 700 after the next frame.
TEST_F(AllyShop, ATableIsEmptyUntilItsShopsFirstFrame) {
    shopManager& fresh = world.CreateObject("laterShop").AddComponent<shopManager>();
    EXPECT_EQ(fresh.priceOf(9), 0);
    game.frame();
    EXPECT_EQ(fresh.priceOf(9), 700);
}

struct LabelCase {
    int itemId;
    const char* label;
};

class AllyShopLabel : public AllyShop, public testing::WithParamInterface<LabelCase> {};

// Two kinds of unpriced item are told apart. IDs 0 and 10 lie inside the table and hold 0, so the
// label reads "$0"; -1 and 11 lie outside it, so the label keeps its old text.
TEST_P(AllyShopLabel, ShowsTheShopsPriceForTheButtonsItem) {
    Text& label = world.CreateObject("price").AddComponent<Text>();
    label.setText("unchanged");
    ButtonInfo& info = world.CreateObject("button").AddComponent<ButtonInfo>();
    info.ItemID = GetParam().itemId;
    info.PriceTXT.reset(&label);
    info.ShopManager.reset(shopObject);
    game.frame();
    EXPECT_EQ(label.text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(ItemIds, AllyShopLabel,
                         testing::Values(LabelCase{1, "$100"}, LabelCase{2, "$100"}, LabelCase{3, "$200"},
                                         LabelCase{4, "$250"}, LabelCase{5, "$300"}, LabelCase{6, "$500"},
                                         LabelCase{7, "$550"}, LabelCase{8, "$600"}, LabelCase{9, "$700"},
                                         LabelCase{0, "$0"}, LabelCase{10, "$0"}, LabelCase{-1, "unchanged"},
                                         LabelCase{11, "unchanged"}));

TEST_F(AllyShop, ALabelWhoseShopObjectHasNoShopStaysAsItIs) {
    Text& label = world.CreateObject("price").AddComponent<Text>();
    label.setText("unchanged");
    ButtonInfo& info = world.CreateObject("button").AddComponent<ButtonInfo>();
    // Item 4 would read "$250" in a real shop, so the unchanged text can only come from the
    // missing shop component.
    info.ItemID = 4;
    info.PriceTXT.reset(&label);
    info.ShopManager.reset(&world.CreateObject("notAShop"));
    game.frame();
    EXPECT_EQ(label.text, "unchanged");
}

// Each operation with the button the level gives it.
struct BuyCase {
    const char* operation;
    int itemId;
    const char* kind;
};

// The balance a purchase starts from, relative to the price, and whether it buys.
struct BalanceCase {
    const char* name;
    // Added to the price to get the starting balance, and so also what is left after a purchase.
    // Halves are exact in a float, which lets the test compare with EXPECT_EQ.
    float overPrice;
    bool buys;
};

class AllyShopBuy : public AllyShop, public testing::WithParamInterface<std::tuple<BuyCase, BalanceCase>> {};

// Runs each of the nine operations against three balances. For Buygassy, priced 250, these are
// 250, 250.5 and 249.5: the first two buy and leave 0 and 0.5, the last leaves everything as it
// was.
TEST_P(AllyShopBuy, SummonsItsKindAndPaysThePriceOnlyWhenTheBalanceCoversIt) {
    const auto& [buy, balance] = GetParam();
    // Dereferencing is valid because items 1 to 9 are inside the table and SetUp has already run
    // the frame that fills it.
    const float price = static_cast<float>(*shop->priceOf(buy.itemId));
    shopManager::coins = price + balance.overPrice;
    // A marker no balance can produce, so the test can tell a label that was rewritten from one
    // that was not touched.
    coinsLabel->setText("before");
    // Click reports true even when the balance is too small: it tells that the press went through,
    // not that something was bought.
    ASSERT_TRUE(addButton(buy.operation, buy.itemId).Click());
    if (balance.buys) {
        EXPECT_EQ(shopManager::coins, balance.overPrice);
        // Handles just the two buying surpluses, 0 and 0.5; a further buying case needs its text
        // added here. No frame runs between the click and this check.
        EXPECT_EQ(coinsLabel->text, "$" + std::string(balance.overPrice == 0 ? "0" : "0.5"))
            << "the label shows the new balance at once";
        EXPECT_EQ(countNamed(buy.kind), 1u);
        // Together with the line above, this proves that no other kind came along.
        EXPECT_EQ(alliesSummoned(), 1u);
    } else {
        EXPECT_EQ(shopManager::coins, price + balance.overPrice);
        EXPECT_EQ(coinsLabel->text, "before");
        EXPECT_EQ(alliesSummoned(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, AllyShopBuy,
    testing::Combine(testing::Values(BuyCase{"Buyimp", 1, "imp"}, BuyCase{"Buyspiny", 2, "spiny"},
                                     BuyCase{"Buyspeed", 3, "speed"}, BuyCase{"Buygassy", 4, "gassy"},
                                     BuyCase{"Buywizard", 5, "wizard"}, BuyCase{"Buycclown", 6, "Cclown"},
                                     BuyCase{"Buybclown", 7, "Bclown"}, BuyCase{"Buyroller", 8, "roller"},
                                     BuyCase{"Buywizardfollow", 9, "Followwizard"}),
                     testing::Values(BalanceCase{"Exactly", 0, true}, BalanceCase{"More", 0.5f, true},
                                     BalanceCase{"HalfACoinShort", -0.5f, false})),
    [](const auto& info) {
        // Joins operation and balance into names such as BuyimpExactly, which must be unique and
        // made of characters a test name allows.
        return std::string(std::get<0>(info.param).operation) + std::get<1>(info.param).name;
    });

// The button carries item 9 but runs Buyimp, so an imp is paid for at 700 instead of 100. The
// balance is exactly 700 to make the charge visible as 0.
TEST_F(AllyShop, ThePressedButtonSetsThePriceWhateverTheOperationSummons) {
    shopManager::coins = 700;
    addButton("Buyimp", 9).Click();
    EXPECT_EQ(shopManager::coins, 0);
    EXPECT_EQ(countNamed("imp"), 1u);
}

// Items 10 and 0 are in the table at price 0, and a balance of 0 covers that. Being inside the
// table is what counts, not having a price above 0.
TEST_F(AllyShop, ButtonsForItemsWithoutAPriceGiveAlliesAway) {
    shopManager::coins = 0;
    addButton("Buyroller", 10).Click();
    addButton("Buyspiny", 0).Click();
    EXPECT_EQ(shopManager::coins, 0);
    EXPECT_EQ(countNamed("roller"), 1u);
    EXPECT_EQ(countNamed("spiny"), 1u);
}

// Item 2 costs 100 although the operation summons a gassy. The first press takes 150 to 50, and
// the second finds too little left.
TEST_F(AllyShop, TwoPressesWithCoinsForOneSummonOnce) {
    shopManager::coins = 150;
    Button& button = addButton("Buygassy", 2);
    button.Click();
    button.Click();
    EXPECT_EQ(shopManager::coins, 50);
    EXPECT_EQ(countNamed("gassy"), 1u);
}

// Ten presses at 100 use up the 1000 exactly, with no frame between them, so neither a cooldown
// nor an earlier imp may block a purchase.
TEST_F(AllyShop, EachPurchaseSummonsOneMoreWithNoLimit) {
    shopManager::coins = 1000;
    Button& button = addButton("Buyimp", 1);
    for (int i = 0; i < 10; ++i) button.Click();
    EXPECT_EQ(shopManager::coins, 0);
    EXPECT_EQ(countNamed("imp"), 10u);
}

// What the operation finds when it looks for the pressed button, and each way that can come up empty.
enum class Pressed {
    NoEventObject,
    NothingSelected,
    SelectionWithoutButtonInfo,
    SelectionDestroyed,
    ItemAboveTable,
    ItemBelowTable
};

class AllyShopPressed : public AllyShop, public testing::WithParamInterface<Pressed> {};

// Starts from a selection that would buy, item 1 at 100 with 1000 coins, and each case then breaks
// one link of the lookup. A failure therefore points at that link and not at the balance.
TEST_P(AllyShopPressed, WithoutAPricedButtonNothingIsBoughtOrCharged) {
    shopManager::coins = 1000;
    ButtonInfo& info = world.CreateObject("button").AddComponent<ButtonInfo>();
    info.ItemID = 1;
    eventSystem->SetSelectedGameObject(&info.gameObject());
    switch (GetParam()) {
        case Pressed::NoEventObject:
            eventSystem->gameObject().setTag(kUntagged);
            break;
        case Pressed::NothingSelected:
            eventSystem->SetSelectedGameObject(nullptr);
            break;
        case Pressed::SelectionWithoutButtonInfo:
            eventSystem->SetSelectedGameObject(&world.CreateObject("allyToggle"));
            break;
        case Pressed::SelectionDestroyed:
            // The destruction is only requested here; the frame that follows carries it out while
            // the event system still has the object as its selection.
            world.Destroy(&info.gameObject());
            game.frame();
            break;
        case Pressed::ItemAboveTable:
            // One past the last column, 10; the next case takes the one before the first. Both
            // must be refused instead of read as a price.
            info.ItemID = 11;
            break;
        case Pressed::ItemBelowTable:
            info.ItemID = -1;
            break;
    }
    // Called directly, not through a Button, because a click makes the clicked button the
    // selection and would undo the case prepared above.
    shop->Buyimp();
    EXPECT_EQ(shopManager::coins, 1000);
    EXPECT_EQ(alliesSummoned(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lookups, AllyShopPressed,
                         testing::Values(Pressed::NoEventObject, Pressed::NothingSelected,
                                         Pressed::SelectionWithoutButtonInfo, Pressed::SelectionDestroyed,
                                         Pressed::ItemAboveTable, Pressed::ItemBelowTable));

// Coins pay for an ally that comes: a summoner that cannot spawn one is not paid.
enum class Summoner { NotSet, Destroyed, NoSummoningPoint, NoTemplateForTheKind };

class AllyShopSummoner : public AllyShop, public testing::WithParamInterface<Summoner> {};

// The button is valid and the 500 coins cover the 300 for item 5, so the summoner is the only
// reason to refuse. The shop has to find out that it can summon before it takes the coins.
TEST_P(AllyShopSummoner, ThatCannotSummonKeepsTheCoins) {
    shopManager::coins = 500;
    Button& button = addButton("Buywizard", 5);
    switch (GetParam()) {
        case Summoner::NotSet:
            shop->AS.reset();
            break;
        case Summoner::Destroyed:
            world.Destroy(&summoner->gameObject());
            // Lets the requested destruction happen, so the shop is left with a reference to an
            // object that is gone, unlike NotSet, where the reference was cleared.
            game.frame();
            break;
        case Summoner::NoSummoningPoint:
            summoner->allyspawnPoint.reset();
            break;
        case Summoner::NoTemplateForTheKind:
            // Empties the wizard's slot only; the other kinds could still be summoned, but
            // Buywizard must not fall back on one of them.
            summoner->wizard = Prefab{};
            break;
    }
    button.Click();
    EXPECT_EQ(shopManager::coins, 500);
    EXPECT_EQ(alliesSummoned(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Missing, AllyShopSummoner,
                         testing::Values(Summoner::NotSet, Summoner::Destroyed, Summoner::NoSummoningPoint,
                                         Summoner::NoTemplateForTheKind));

// The counterpart of the case above: the check concerns the template of the kind being bought, so
// an imp still sells while the wizard's slot is empty.
TEST_F(AllyShop, AnotherKindsMissingTemplateDoesNotStopAPurchase) {
    shopManager::coins = 100;
    summoner->wizard = Prefab{};
    addButton("Buyimp", 1).Click();
    EXPECT_EQ(shopManager::coins, 0);
    EXPECT_EQ(countNamed("imp"), 1u);
}

}  // namespace
}  // namespace pb::test
