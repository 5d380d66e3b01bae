// The gun table is outside input: a broken row is reported with its file, line and row and left out,
// and the rows around it still load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/registry.h"
#include "game/shared/gun_table.h"
#include "support/game_world.h"
#include "support/registration_check.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFreeGun =
    R"({"id": "free", "name": "Free Gun", "key": "1", "template": "guns/free", "weapon": "Freegun",
        "select": "freegun", "buttons": ["freeButton"], "fireLabels": ["SHOOT"], "pilot": 1})";
// Has all the columns of a sale: price, saved, lock, buy and ammoPrice. Its key and pilot place
// differ from the free gun's, so both load together without an error.
constexpr const char* kSoldGun =
    R"({"id": "sold", "name": "Sold Gun", "key": "2", "price": 900, "saved": "soldKey", "lock": "soldLock",
        "buy": "buysold", "ammoPrice": "soldprice", "template": "guns/sold", "weapon": "Soldgun",
        "select": "soldgun", "pilot": 2, "crowd": true})";

// Gives each test a content folder of its own, named after the fixture's address and removed
// afterwards. The templates are empty objects, since these tests need them only to be found by
// name.
class GunTableTest : public testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::path(testing::TempDir()) / ("gun-table-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(folder);
        fs::create_directories(folder / "templates" / "guns");
        for (const char* name : {"free", "sold", "cheap"})
            std::ofstream(folder / "templates" / "guns" / (std::string(name) + ".json")) << "{}";
    }
    void TearDown() override { fs::remove_all(folder); }

    GunTable load(const std::string& rows) {
        std::ofstream(folder / GunTable::kFile) << "{\"guns\": [\n" << rows << "\n]}";
        errors.clear();
        return GunTable::load(folder, errors);
    }

    fs::path folder;
    ContentErrors errors;
};

// The dearer gun comes first in the table, so table order and price order differ: "sold" at 900 is
// number 0 and "cheap" at 100 is number 1, which makes the price list {1, 0}. The free gun between
// them takes no number.
TEST_F(GunTableTest, SoldGunsAreNumberedInTableOrderAndListedCheapestFirst) {
    const GunTable table = load(std::string(kSoldGun) + ",\n" + kFreeGun + R"(,
        {"id": "cheap", "name": "Cheap Gun", "price": 100, "saved": "cheapKey", "lock": "cheapLock",
         "buy": "buycheap", "ammoPrice": "cheapprice", "template": "guns/cheap", "weapon": "Cheapgun"})");
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    ASSERT_EQ(table.rows().size(), 3u);
    ASSERT_EQ(table.soldCount(), 2u);
    EXPECT_EQ(table.sold(0).id, "sold");
    EXPECT_EQ(table.sold(1).id, "cheap");
    EXPECT_EQ(table.byPrice(), (std::vector<ShopGun>{1, 0}));
    EXPECT_EQ(table.findSold("cheap"), ShopGun{1});
    EXPECT_EQ(table.findSold("free"), std::nullopt) << "a free gun is not for sale";
    // The cheap gun has no key: no selector chooses it, so the pilot cannot take it up.
    EXPECT_EQ(table.pilotKeys(), (std::vector<std::string>{"1", "2"}));
    // Of the three rows only "sold" sets "crowd", so its key is the one returned.
    EXPECT_EQ(table.crowdKey(), "2");
}

// One way to spoil a row. `what` becomes the end of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct BrokenRow {
    const char* what;
    const char* row;
    const char* message;  // part of the error
};

class GunTableBrokenRow : public GunTableTest, public testing::WithParamInterface<BrokenRow> {};

// The broken row stands between two good ones, so the test sees loading go on after the error.
// Rows are counted from 0 in the message, hence guns[1] for the second. Once it is left out,
// "sold" moves up from index 2 to 1.
TEST_P(GunTableBrokenRow, IsReportedWithItsLineAndLeftOut) {
    const GunTable table = load(std::string(kFreeGun) + ",\n" + GetParam().row + ",\n" + kSoldGun);
    // Exactly one error is wanted, so a row added to the list must have a single fault, and a good
    // row must not be blamed for a clash with it.
    ASSERT_EQ(errors.size(), 1u);
    const std::string text = errors.front().text();
    EXPECT_NE(text.find("guns.json:4:"), std::string::npos) << text;
    EXPECT_NE(text.find("guns[1]"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[1].id, "sold");
}

// Apart from the row that is no object, each row is complete but for one fault. "HalfASale", for
// example, has a price and a saved key but no lock, buy or ammoPrice, and "MoreLabelsThanButtons"
// gives one label and no buttons.
INSTANTIATE_TEST_SUITE_P(
    EachProblem, GunTableBrokenRow,
    testing::Values(
        BrokenRow{"UnknownColumn",
                  R"({"id": "x", "name": "X", "template": "guns/free", "weapon": "X", "prise": 5})",
                  "unknown column \"prise\""},
        BrokenRow{"WrongType",
                  R"({"id": "x", "name": "X", "template": "guns/free", "weapon": "X", "price": "5"})",
                  "\"price\""},
        BrokenRow{
            "HalfASale",
            R"({"id": "x", "name": "X", "template": "guns/free", "weapon": "X", "price": 5, "saved": "xKey"})",
            "a gun for sale needs"},
        BrokenRow{"NoWeapon", R"({"id": "x", "name": "X", "template": "guns/free"})", "needs an \"id\""},
        BrokenRow{"MissingTemplate", R"({"id": "x", "name": "X", "template": "guns/none", "weapon": "X"})",
                  "no template \"guns/none\""},
        BrokenRow{"TemplateOutsideContent",
                  R"({"id": "x", "name": "X", "template": "../free", "weapon": "X"})", "no template"},
        BrokenRow{"KeyOfAnother",
                  R"({"id": "x", "name": "X", "key": "1", "template": "guns/free", "weapon": "X"})",
                  "\"1\" is used twice"},
        BrokenRow{
            "ButtonOfAnother",
            R"({"id": "x", "name": "X", "template": "guns/free", "weapon": "X", "buttons": ["freeButton"]})",
            "\"freeButton\" is used twice"},
        BrokenRow{"MoreLabelsThanButtons",
                  R"({"id": "x", "name": "X", "template": "guns/free", "weapon": "X", "fireLabels": ["A"]})",
                  "more \"fireLabels\""},
        BrokenRow{"NegativeDamage",
                  R"({"id": "x", "name": "X", "template": "guns/free", "weapon": "X", "damage": -1})",
                  "cannot be negative"},
        BrokenRow{"NotAnObject", R"("x")", "expected a gun"}),
    [](const testing::TestParamInfo<BrokenRow>& info) { return std::string(info.param.what); });

TEST_F(GunTableTest, AFileThatIsNotATableIsReportedAndLoadsNoGuns) {
    // Written directly, since load() would wrap the text in the very object whose absence is
    // tested.
    std::ofstream(folder / GunTable::kFile) << R"([{"id": "x"}])";
    const GunTable table = GunTable::load(folder, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().text().find("expected {\"guns\": [...]}"), std::string::npos);
    EXPECT_TRUE(table.rows().empty());
}

// What content names for each row of the shipped table is there, and each name reaches its own row:
// a lock field that set another gun's lock, or a selector that showed another weapon, shows here.
TEST(GunTableComponents, EachRowsNamesReachItsOwnFieldsAndOperations) {
    const GunTable& table = gunTable();
    // With no guns for sale the shop loops below would pass without checking anything.
    ASSERT_GT(table.soldCount(), 0u);
    const TypeRegistry& registry = TypeRegistry::instance();
    // Each shop type must have a saved field, a lock field and a buy operation for every gun sold,
    // so a new row in the table needs all three in all three types.
    for (const char* shop : {"gunshopManager", "megaShopManager", "ammoShop"}) {
        SCOPED_TRACE(shop);
        const ComponentTypeInfo* info = registry.find(shop);
        for (ShopGun gun = 0; gun < table.soldCount(); ++gun) {
            EXPECT_NE(info->findField(table.sold(gun).saved), nullptr) << table.sold(gun).saved;
            EXPECT_NE(info->findField(table.sold(gun).lock), nullptr) << table.sold(gun).lock;
            EXPECT_NE(info->findOperation(table.sold(gun).buy), nullptr) << table.sold(gun).buy;
        }
    }
    const ComponentTypeInfo* switcher = registry.find("weaponSwitching");
    for (const GunRow& row : table.rows()) {
        EXPECT_NE(switcher->findField(row.weapon), nullptr) << row.weapon;
        for (const std::string& button : row.buttons)
            EXPECT_NE(switcher->findField(button), nullptr) << button;
        // A gun may have no selector, in which case there is no operation to look for. Its weapon
        // and buttons are still checked.
        if (!row.select.empty()) {
            EXPECT_NE(switcher->findOperation(row.select), nullptr) << row.select;
        }
    }
    // The lookups above show only that a name exists; two names bound to one field would pass
    // them. This last check takes the same four types in a live world.
    test::GameWorld game;
    const char* const types[] = {"gunshopManager", "megaShopManager", "ammoShop", "weaponSwitching"};
    test::expectFieldsHoldTheirOwnValues(game.world, types);
}

}  // namespace
}  // namespace pb
