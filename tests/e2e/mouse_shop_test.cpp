// Buying an ally in the first level with the mouse, through the same input path a window feeds:
// a click on the HUD's Allies button opens the shop, a click on an ally's button buys it.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/combat/ally_health.h"
#include "game/economy/shop_manager.h"
#include "support/level_session.h"

namespace pb {
namespace {

class MouseShopTest : public test::LevelSession {
protected:
    void SetUp() override {
        startLevel(1, 1000);
        frames(2);
    }
    // A press and a release in the middle of the named widget, a frame each, as a mouse gives them.
    void click(const char* name) {
        GameObject* widget = world.Find(name);
        ASSERT_NE(widget, nullptr) << name << " is not on screen";
        const UiNode* node = frontend.ui.nodeOf(*widget);
        ASSERT_NE(node, nullptr) << name << " is not laid out";
        Vec2 centre{node->rect.x + node->rect.w / 2, node->rect.y + node->rect.h / 2};
        frontend.input.mouseMove(centre);
        frontend.input.mouseDown(centre);
        frames(1);
        frontend.input.mouseUp(centre);
        frames(1);
    }
    size_t alliesAlive() const {
        return world.FindObjectsOfType<aidDamage2>().size() + world.FindObjectsOfType<aidDamage>().size();
    }
};

TEST_F(MouseShopTest, ClickingTheShopOpenAndAnAllyButtonBuysTheAlly) {
    EXPECT_EQ(shopManager::coins, 1000);
    EXPECT_EQ(world.Find("allyShopPanel"), nullptr) << "the shop starts closed";
    click("alliesButton");
    ASSERT_NE(world.Find("allyShopPanel"), nullptr) << "a click opens the shop";
    click("buyimp");
    EXPECT_EQ(shopManager::coins, 900);
    EXPECT_EQ(alliesAlive(), 1u);
    click("alliesButton");
    EXPECT_EQ(world.Find("allyShopPanel"), nullptr) << "a second click closes it";
}

}  // namespace
}  // namespace pb
