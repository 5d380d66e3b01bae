// Buying an ally in the first level with the mouse, through the same input path a window feeds:
// a click on the HUD's Allies button opens the shop, a click on an ally's button buys it.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/frontend.h"
#include "engine/game_host.h"
#include "engine/ui/canvas.h"
#include "game/allies/ally_health.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;

class MouseShopTest : public testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        ASSERT_TRUE(host.ok());
        shopManager::coins = 1000;  // a run without saved settings keeps the balance it is given
        ASSERT_TRUE(host.scenes().loadFirst(1).empty());
        frames(2);
    }
    void TearDown() override {
        host.shutdown();
        resetGameStatics();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frontend.frame(kFrame);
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

    GameHost host{{PB_SOURCE_DIR "/content", 3, {}}, std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds")};
    World& world = host.world();
    Frontend frontend{host};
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
