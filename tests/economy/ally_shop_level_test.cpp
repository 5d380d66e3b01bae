// The ally shop as every level carries it: B opens the panel beside the coins, F1 to F9 buy the nine
// allies at the prices on their buttons, and each ally leaves the summoning point as a friend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/ui/text.h"
#include "game/combat/projectiles.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"
#include "support/level_session.h"

namespace pb {
namespace {

// Plays level 1 from a balance of 5000 and drives the ally shop by key presses alone, then reads
// the outcome from the world's objects, their labels and the static coin balance. SetUp runs two
// frames before a test touches anything. One test buys down the price list and follows the
// balance; the other buys with the player pushed against a wall and checks where the allies end
// up. Both need B pressed first, because the function keys buy nothing while the panel is hidden.
class AllyShopLevel : public test::LevelSession {
protected:
    void SetUp() override {
        startLevel(1, 5000);
        frames(2);
    }
    // Leaves out objects whose destruction has been requested but which the world still lists.
    size_t countNamed(const std::string& name) const {
        size_t n = 0;
        for (const auto& o : world.objects()) n += o->name() == name && !o->destroyRequested();
        return n;
    }
    // A missing object, child or Text gives a placeholder holding the object's name, so a failed
    // lookup shows up as a readable mismatch instead of a null dereference.
    std::string text(const char* object, const char* child = nullptr) const {
        const GameObject* o = world.Find(object);
        if (o && child) o = o->FindChild(child);
        const Text* label = o ? o->GetComponent<Text>() : nullptr;
        return label ? label->text : "<no label " + std::string(object) + ">";
    }
};

TEST_F(AllyShopLevel, TheFunctionKeysBuyTheNineAlliesOnlyWhileThePanelIsOpen) {
    ASSERT_EQ(world.Find("allyShopPanel"), nullptr) << "the panel starts hidden";
    press("F1");
    EXPECT_EQ(countNamed("allyImp"), 0u) << "a hidden button buys nothing";
    EXPECT_EQ(shopManager::coins, 5000);

    press("B");
    ASSERT_NE(world.Find("allyShopPanel"), nullptr) << "B opens the panel";
    struct Item {
        const char* key;
        const char* ally;
        const char* button;
        const char* price;
    };
    const std::vector<Item> items = {
        {"F1", "allyImp", "buyimp", "$100"},
        {"F2", "allySpiny", "buyspiny", "$100"},
        {"F3", "allySpeed", "buyspeed", "$200"},
        {"F4", "allyGassy", "buygassy", "$250"},
        {"F5", "allyWizard", "buywizard", "$300"},
        {"F6", "allyCclown", "buycclown", "$500"},
        {"F7", "allyBclown", "buybclown", "$550"},
        {"F8", "allyRoller", "buyroller", "$600"},
        {"F9", "allyFollowwizard", "buywizardfollow", "$700"},
    };
    float coins = 5000;
    // Runs parallel to items: entry i is the number behind the price string of items[i], so both
    // must change together.
    const int prices[] = {100, 100, 200, 250, 300, 500, 550, 600, 700};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        EXPECT_EQ(text(item.button, "PriceLabel"), item.price) << item.key;
        press(item.key);
        coins -= static_cast<float>(prices[i]);
        EXPECT_EQ(shopManager::coins, coins) << item.key;
        EXPECT_EQ(countNamed(item.ally), 1u) << item.key << " summons " << item.ally;
    }
    frames(1);
    // The nine prices add up to 3300, which leaves 1700 of the 5000.
    EXPECT_EQ(text("coinsTXT"), "$1700");

    press("B");
    EXPECT_EQ(world.Find("allyShopPanel"), nullptr) << "B closes it again";
}

// The summoning point goes with the player; against the top wall (inner face at y = 11 in the first
// level) the allies must still start inside the level.
TEST_F(AllyShopLevel, AlliesSummonedAgainstAWallStayInTheLevelAsFriends) {
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    frontend.input.holdKey("W");
    frames(180);
    frontend.input.releaseKey("W");
    ASSERT_GT(player->position().y, 10.5f) << "the player stands against the top wall";
    press("B");
    for (const char* key : {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"}) press(key);
    frames(30);
    int allies = 0;
    for (const auto& o : world.objects()) {
        const std::string& name = o->name();
        // The name prefix also matches things like the shop panel, so a body is required, and
        // bullets are skipped to count the allies themselves.
        if (name.rfind("ally", 0) != 0 || !o->GetComponent<Rigidbody2D>() || o->GetComponent<bullet>())
            continue;
        ++allies;
        EXPECT_EQ(o->tagName(), "Untagged") << name << " is no target for enemy seekers or the level count";
        EXPECT_LT(o->position().y, 11.0f) << name << " was pushed out through the wall";
    }
    // Without this count the loop would also pass if no ally had been found.
    EXPECT_EQ(allies, 9);
}

}  // namespace
}  // namespace pb
