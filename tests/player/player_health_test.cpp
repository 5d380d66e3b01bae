/*
 * Drives the player's health by direct calls for damage, healing, pickups and the revive, and
 * checks the slider, text, animator and level-lost panel that depend on it. One fixture wires
 * these objects into a small world and runs a frame before each test; the revive tests build on
 * it. Health itself changes inside the call, while the text, the animator's state and the cut back
 * to the maximum are checked after a frame. Where a test places its frames between calls is
 * therefore part of what it tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/player/bar.h"
#include "game/player/hud_health_bar.h"
#include "game/player/power_up.h"
#include "game/player/replenish.h"
#include "player/player_world.h"

namespace pb {
namespace {

using test::ShotTemplate;

// The player with its health, the HUD display of it and the level-lost panel, after its first frame.
class PlayerHealthTest : public testing::Test {
protected:
    // The health component gets its animator, panel and display before the frame at the end, so
    // that its first frame already finds them. The collider is there to be handed to the pickups'
    // trigger by hand.
    void SetUp() override {
        GameObject& hud = game.world.CreateObject("healthHud");
        slider = &hud.AddComponent<Slider>();
        label = &hud.AddComponent<Text>();
        display = &hud.AddComponent<healthBar>();
        display->slider = slider;
        display->barText = label;
        panel = &game.world.CreateObject("levelLostPanel");

        player = &game.animated("defaultCharacter");
        player->setTag("Player");
        player->AddComponent<Collider2D>();
        health = &player->AddComponent<bar>();
        health->anim2 = animator();
        health->levellostpanel = panel;
        health->healthbra = display;
        game.frame();
    }

    Animator* animator() const { return player->GetComponent<Animator>(); }
    // Reads the animator's parameter, which the fatal hit sets at once; the animator's state
    // follows on a later frame.
    bool dyingAnimation() const { return animator()->GetBool("isDead"); }

    // A healing pickup at `position`, and an effect template for it.
    powerUp& pickup(Vec2 position = {2, 1}, int amount = 10) {
        GameObject& o = game.world.CreateObject("pickup");
        o.setPosition(position);
        // A turn other than 0 lets a test tell that the effect's copy took the pickup's rotation.
        o.setRotation(30);
        auto& p = o.AddComponent<powerUp>();
        p.pickupEffect = effect.prefab();
        p.regenerationAmmount = amount;
        return p;
    }
    Collider2D& playerCollider() const { return *player->GetComponent<Collider2D>(); }

    test::PlayerWorld game;
    // The prefab handed to a pickup points at this member, so it has to outlive each pickup that
    // may still spawn from it.
    ShotTemplate effect{"pickupEffect"};
    Slider* slider = nullptr;
    Text* label = nullptr;
    healthBar* display = nullptr;
    GameObject* panel = nullptr;
    GameObject* player = nullptr;
    bar* health = nullptr;
};

TEST_F(PlayerHealthTest, StartsFullWithThePanelHidden) {
    EXPECT_EQ(health->currentHealth, 100);
    EXPECT_EQ(slider->maxValue, 100);
    EXPECT_EQ(slider->value, 100);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(label->text, "100");
}

TEST_F(PlayerHealthTest, FourHitsOfTwentyFiveKillTheDefaultPlayer) {
    // Three hits take 100 to 25, and the fourth takes it to exactly 0.
    for (int hit = 1; hit <= 3; ++hit) {
        health->TakeDamage(25);
        EXPECT_FALSE(dyingAnimation()) << "hit " << hit;
        game.frame();
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(label->text, "25");
    health->TakeDamage(25);
    EXPECT_EQ(health->currentHealth, 0);
    // The parameter and the panel change within the call that kills; entering the "dead" state
    // needs the frame below.
    EXPECT_TRUE(dyingAnimation());
    EXPECT_TRUE(panel->activeSelf());
    game.frame();
    EXPECT_EQ(animator()->currentState(), "dead");
}

TEST_F(PlayerHealthTest, AHitPastZeroStopsAtZero) {
    health->TakeDamage(90);
    // 10 is left after the first hit, so this one would reach -20 if it were not held at 0.
    health->TakeDamage(30);
    game.frame();
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_EQ(slider->value, 0);
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(panel->activeSelf());
}

// Enemies keep striking a fallen player; none of it may land, however long the panel stays open.
TEST_F(PlayerHealthTest, AFallenPlayerTakesNoMoreHits) {
    health->TakeDamage(100);
    game.frame();
    // Clears the parameter by hand, so that a hit that landed would show by setting it again.
    animator()->ResetTrigger("isDead");
    for (int hit = 0; hit < 40; ++hit) health->TakeDamage(25);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_FALSE(dyingAnimation());
    // With the panel closed by hand, zero health alone has to turn the hit away. A hit that landed
    // would open the panel again.
    panel->SetActive(false);
    health->TakeDamage(1);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PlayerHealthTest, HealthAboveTheMaximumIsCutBackOnTheNextFrame) {
    health->TakeDamage(5);
    // 95 + 10 gives 105: healing does not cap the health itself, the next frame does. The slider
    // meanwhile stays within its own maximum.
    health->regenerate(10);
    EXPECT_EQ(health->currentHealth, 105);
    EXPECT_EQ(slider->value, 100);
    game.frame();
    EXPECT_EQ(health->currentHealth, 100);
}

TEST_F(PlayerHealthTest, RegeneratingNeitherRevivesNorClosesThePanel) {
    health->TakeDamage(120);
    game.frame();
    health->regenerate(50);
    EXPECT_EQ(health->currentHealth, 50);
    EXPECT_TRUE(panel->activeSelf());
    // Health is 50 here, so it is the open panel that refuses the hit. Together with the fallen
    // player's test this shows that either condition is enough.
    health->TakeDamage(10);
    EXPECT_EQ(health->currentHealth, 50) << "the panel is still open";
}

TEST_F(PlayerHealthTest, APickupHealsThePlayerAndGoes) {
    health->TakeDamage(5);
    powerUp& p = pickup();
    // The pickup is destroyed by the frame below, after which p must not be used; this reference
    // turns false instead.
    Ref<GameObject> pickupObject = &p.gameObject();
    p.OnTriggerEnter2D(playerCollider());
    EXPECT_EQ(health->currentHealth, 105);
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{"gemPickup1"}));
    ASSERT_EQ(game.countNamed("pickupEffect"), 1u);
    const GameObject& copy = *game.named("pickupEffect")[0];
    EXPECT_EQ(copy.position(), (Vec2{2, 1}));
    EXPECT_FLOAT_EQ(copy.rotation(), 30);
    game.frame();
    EXPECT_FALSE(pickupObject);
    EXPECT_EQ(health->currentHealth, 100);
    // The effect's copy is not removed along with the pickup: it is still there after 600 frames.
    game.frames(600);
    EXPECT_EQ(game.countNamed("pickupEffect"), 1u);
}

TEST_F(PlayerHealthTest, APickupTouchedBySomethingElseStays) {
    GameObject& enemy = game.world.CreateObject("enemy");
    enemy.setTag("Enemy");
    powerUp& p = pickup();
    p.OnTriggerEnter2D(enemy.AddComponent<Collider2D>());
    game.frame();
    EXPECT_EQ(game.countNamed("pickup"), 1u);
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_EQ(game.countNamed("pickupEffect"), 0u);
}

TEST_F(PlayerHealthTest, TwoPickupsInOneFrameHealTwice) {
    health->TakeDamage(50);
    // Both touches come before a frame runs, and each pickup has to count for itself: 50 + 10 + 10
    // = 70.
    pickup({1, 0}).OnTriggerEnter2D(playerCollider());
    pickup({2, 0}).OnTriggerEnter2D(playerCollider());
    EXPECT_EQ(health->currentHealth, 70);
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{"gemPickup1", "gemPickup1"}));
    EXPECT_EQ(game.countNamed("pickupEffect"), 2u);
}

TEST_F(PlayerHealthTest, APickupEnteredTwiceBeforeItGoesHealsOnce) {
    health->TakeDamage(50);
    powerUp& p = pickup();
    p.OnTriggerEnter2D(playerCollider());
    // The pickup still exists until the frame ends, so the second touch reaches the same object.
    // It must add nothing: 60, not 70.
    p.OnTriggerEnter2D(playerCollider());
    EXPECT_EQ(health->currentHealth, 60);
    EXPECT_EQ(game.sounds().size(), 1u);
    EXPECT_EQ(game.countNamed("pickupEffect"), 1u);
}

// The revive sits on the player, whose animator it takes on its first frame.
class PlayerReviveTest : public PlayerHealthTest {
protected:
    // The base set-up comes first, as it makes the player, health and panel used here. The
    // animator assigned is deliberately a different object's, and the frame at the end lets the
    // revive replace it before a test calls life().
    void SetUp() override {
        PlayerHealthTest::SetUp();
        other = &game.animated("elsewhere");
        revive = &player->AddComponent<replenish>();
        revive->Bar = health;
        revive->anim = other->GetComponent<Animator>();
        revive->levellostpanel = panel;
        game.frame();
    }

    GameObject* other = nullptr;
    replenish* revive = nullptr;
};

TEST_F(PlayerReviveTest, ReviveAfterALongBeatingLeavesThePlayerAliveWithItsAmount) {
    // The hits far beyond zero must leave no debt behind: the revive gives 100, whatever was dealt
    // before it.
    health->TakeDamage(250);
    for (int frame = 0; frame < 30; ++frame) {
        health->TakeDamage(30);
        game.frame();
    }
    ASSERT_EQ(health->currentHealth, 0);
    revive->life();
    EXPECT_EQ(health->currentHealth, 100);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(animator()->GetBool("idle"));
    EXPECT_FALSE(other->GetComponent<Animator>()->GetBool("idle"));
    // Back among the crowd that felled it, the player is unhurt for the grace, and blinks.
    game.frame();
    health->TakeDamage(1);
    EXPECT_EQ(health->currentHealth, 100);
    EXPECT_TRUE(health->inGrace());
    // With the frame above this makes 109 frames since the revive, still inside the grace; the 12
    // more below make 121, by which it is over.
    game.frames(108);
    health->TakeDamage(50);
    EXPECT_EQ(health->currentHealth, 100) << "still within the two seconds";
    game.frames(12);
    EXPECT_FALSE(health->inGrace());
    health->TakeDamage(1);
    EXPECT_EQ(health->currentHealth, 99);
    EXPECT_FALSE(panel->activeSelf());
    // Takes the remaining 99 to 0: a revived player can fall again, and the panel opens as it did
    // the first time.
    health->TakeDamage(99);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PlayerReviveTest, ReviveFromZeroRestoresFullHealth) {
    health->TakeDamage(100);
    // Called before a frame has passed since the fatal hit, unlike the long beating above.
    revive->life();
    EXPECT_EQ(health->currentHealth, 100);
    game.frame();
    EXPECT_EQ(label->text, "100");
}

}  // namespace
}  // namespace pb
