// The first level played from the keyboard, through the same input path a window feeds: WASD
// moves, J fires, K fires the special shot and pays mana for it, the number keys pick a weapon.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "game/combat/projectiles.h"
#include "game/player/mana_bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

class KeyboardPlayTest : public test::LevelSession {
protected:
    void SetUp() override {
        // The red gun is bought, so 3 picks it rather than opening the shop at its lock.
        host.settings()->SetInt("firereferenceTXT", 2);
        startLevel(1);
        frames(2);
        player = world.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    bool shown(const char* name) const { return world.Find(name) != nullptr; }

    GameObject* player = nullptr;
};

TEST_F(KeyboardPlayTest, MovingFiringPayingForSpecialsAndSwitchingWeapons) {
    Vec2 start = player->position();
    frontend.input.holdKey("D");
    frames(30);
    frontend.input.releaseKey("D");
    EXPECT_GT(player->position().x, start.x + 1) << "D walks right";
    frontend.input.holdKey("A");
    frames(10);
    frontend.input.releaseKey("A");
    frames(1);
    EXPECT_LT(player->localScale().x, 0) << "A turns the character to face left";

    size_t before = world.FindObjectsOfType<bullet>().size();
    frontend.input.pressKey("J");
    frames(1);
    std::vector<bullet*> shots = world.FindObjectsOfType<bullet>();
    ASSERT_EQ(shots.size(), before + 1) << "J fires the default gun";
    Ref<GameObject> shot(shots.back()->gameObject());
    frames(3);
    ASSERT_TRUE(shot);
    EXPECT_LT(shot->position().x, player->position().x) << "a shot leaves the way the character faces";

    auto* mana = world.FindObjectOfType<manaBar>();
    ASSERT_NE(mana, nullptr);
    float full = mana->currentMana();
    frontend.input.pressKey("K");
    frames(1);
    EXPECT_LT(mana->currentMana(), full) << "K pays for the special shot";

    EXPECT_TRUE(shown("Defaultgun"));
    frontend.input.pressKey("3");
    frames(1);
    EXPECT_TRUE(shown("Redgun")) << "3 picks the red gun";
    EXPECT_FALSE(shown("Defaultgun"));
    frontend.input.pressKey("1");
    frames(1);
    EXPECT_TRUE(shown("Defaultgun")) << "1 goes back to the default gun";
}

TEST_F(KeyboardPlayTest, ALockedGunsKeyOpensTheShopInsteadOfPickingIt) {
    EXPECT_EQ(world.Find("gunShopPanel"), nullptr);
    press("4");
    EXPECT_FALSE(shown("Gassygun")) << "the gassy cannon is not bought";
    EXPECT_TRUE(shown("Defaultgun"));
    EXPECT_TRUE(shown("gunShopPanel")) << "its lock took the key";
}

}  // namespace
}  // namespace pb
