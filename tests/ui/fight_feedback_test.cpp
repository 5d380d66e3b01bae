// What the fight shows the player and nothing more: the flash and the number off a hit, the boss's
// bar with its banner, and parts of the screen the state hash leaves out.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/shown_only.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/floating_numbers.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/enemy_receivers.h"
#include "game/shared/player_options.h"
#include "game/ui/boss_bar.h"
#include "game/ui/fight_banner.h"
#include "support/game_world.h"

namespace pb {
namespace {

namespace po = player_options;

// Deals damage in a small game world and checks what the player would see of it: the sprite's
// flash, the floating numbers, the boss's bar and the banner. The world is given a settings store
// before each test, and changes to the store decide what the next hit shows. A hit shows at once,
// while fading effects and the boss bar need frames to catch up. The boss fixture adds a HUD wired
// by hand on top of this one, and the last test needs only a bare world, whose state hash it
// compares.
class FightFeedbackTest : public testing::Test {
protected:
    void SetUp() override { game.world.provide<SettingsStore>(&store); }
    void TearDown() override { game.world.provide<SettingsStore>(nullptr); }

    FloatingNumbers& numbers() {
        return game.world.CreateObject("damageNumbers").AddComponent<FloatingNumbers>();
    }
    GameObject& enemy(Vec2 at = {}) {
        GameObject& o = game.world.CreateObject("imp");
        o.setPosition(at);
        o.AddComponent<SpriteRenderer>();
        // Enough health to outlive the hits of 30, so the sprite is still there to examine
        // afterwards.
        o.AddComponent<enemydamage>().health = 1000;
        return o;
    }

    // Declared before `game` and so destroyed after it, since the world is handed a pointer to
    // this store.
    SettingsStore store{std::filesystem::path(testing::TempDir()) / "fight-feedback"};  // never saved
    test::GameWorld game;
};

TEST_F(FightFeedbackTest, AHitFlashesTheEnemyAndRaisesItsDamageWithoutTouchingItsFields) {
    FloatingNumbers& shown = numbers();
    GameObject& imp = enemy();
    auto* sprite = imp.GetComponent<SpriteRenderer>();
    imp.GetComponent<enemydamage>()->TakeDamage(30);
    EXPECT_GT(sprite->flashAmount(), 0);
    EXPECT_EQ(sprite->flashLeft, 0) << "the flash is drawn only, not part of the sprite's state";
    EXPECT_EQ(shown.shown(), 1u);
    game.frames(45);
    EXPECT_EQ(sprite->flashAmount(), 0);
    EXPECT_EQ(shown.shown(), 0u) << "gone once its time is up";

    // Changed only once the first hit's flash and number are gone, so anything seen below would
    // come from the second hit.
    store.SetInt(po::kDamageNumbersKey, 0);
    store.SetInt(po::kReduceFlashesKey, 1);
    imp.GetComponent<enemydamage>()->TakeDamage(30);
    EXPECT_EQ(shown.shown(), 0u);
    EXPECT_EQ(sprite->flashAmount(), 0) << "no white flash with flashes reduced";
}

TEST_F(FightFeedbackTest, QuickHitsOnOnePlaceAddUpInOneNumber) {
    FloatingNumbers& shown = numbers();
    shown.add({0, 0}, 30);
    // 0.2 units away and in the same frame, so it joins the first number; the one 5 units away
    // does not.
    shown.add({0.2f, 0}, 30);
    EXPECT_EQ(shown.shown(), 1u);
    shown.add({5, 0}, 30);
    EXPECT_EQ(shown.shown(), 2u) << "another place has its own";
    game.frames(20);
    shown.add({0, 0}, 30);
    // The two earlier numbers are still up after 20 frames, so the new one makes three, although
    // it is at the place of the first.
    EXPECT_EQ(shown.shown(), 3u) << "a later hit is a new number";
}

class BossBarTest : public FightFeedbackTest {
protected:
    void SetUp() override {
        // This override replaces the base's SetUp(), so the settings store is only provided if it
        // is called here.
        FightFeedbackTest::SetUp();
        GameObject& player = game.world.CreateObject("defaultCharacter");
        player.setTag("Player");
        GameObject& hud = game.world.CreateObject("fightFeedback");
        panel = &game.world.CreateObject("bossPanel", &hud);
        banner = &hud.AddComponent<fightBanner>();
        // The banner's text hangs on the HUD, not on the panel, so hiding the boss panel leaves
        // the banner's line alone.
        banner->label.reset(&game.world.CreateObject("bannerText", &hud).AddComponent<Text>());
        boss = &hud.AddComponent<bossBar>();
        boss->panel.reset(panel);
        boss->slider.reset(&game.world.CreateObject("bossHealth", panel).AddComponent<Slider>());
        boss->nameTXT.reset(&game.world.CreateObject("bossName", panel).AddComponent<Text>());
        boss->banner.reset(banner);
        // One frame without a boss lets the bar hide its panel, which the test relies on at its
        // start.
        game.frame();
    }
    GameObject& bossImp(const char* name, int health, Vec2 at) {
        GameObject& o = game.world.CreateObject(name);
        o.setPosition(at);
        o.AddComponent<bossImpDamage>().health = health;
        return o;
    }
    const std::string& bannerLine() const { return banner->label->text; }

    GameObject* panel = nullptr;
    fightBanner* banner = nullptr;
    bossBar* boss = nullptr;
};

TEST_F(BossBarTest, ABossIsAnnouncedAndItsBarFollowsItsHealthWhileItLives) {
    EXPECT_FALSE(panel->activeSelf()) << "no boss, no bar";
    GameObject& imp = bossImp("bossImp", 300, {4, 0});
    game.frame();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(boss->nameTXT->text, "Boss Imp");
    EXPECT_EQ(bannerLine(), "A boss imp is coming!");
    EXPECT_TRUE(banner->showing());
    // Dealt after the bar has seen the boss at full health, so the maximum stays 300 while the
    // value drops to 300 - 120 = 180.
    imp.GetComponent<bossImpDamage>()->TakeDamage(120);
    game.frame();
    EXPECT_FLOAT_EQ(boss->slider->maxValue, 300);
    EXPECT_FLOAT_EQ(boss->slider->value, 180);

    // The final boss takes the bar whatever its distance, and is announced in turn.
    GameObject& king = bossImp("finalBoss", 1200, {20, 0});
    game.frame();
    EXPECT_EQ(boss->nameTXT->text, "Imp King");
    EXPECT_EQ(bannerLine(), "The Imp King is here!");
    EXPECT_FLOAT_EQ(boss->slider->maxValue, 1200);

    // With the king gone the bar goes back to the imp, which is still alive. Two frames pass after
    // each destruction before the result is checked.
    game.world.Destroy(&king);
    game.frame();
    game.frame();
    EXPECT_EQ(boss->nameTXT->text, "Boss Imp");
    game.world.Destroy(&imp);
    game.frame();
    game.frame();
    EXPECT_FALSE(panel->activeSelf()) << "the bar goes with the last boss";
    game.frames(150);
    EXPECT_FALSE(banner->showing()) << "the banner's line goes after its time";
}

TEST(ShownOnlyTest, TheStateHashLeavesOutWhatIsOnlyShown) {
    World world;
    world.CreateObject("player").setPosition({1, 2});
    const uint64_t before = world.stateHash();
    GameObject& banner = world.CreateObject("banner");
    banner.AddComponent<ShownOnly>();
    // The child carries no ShownOnly of its own, so this also shows that the mark on a parent
    // covers what hangs below it.
    world.CreateObject("line", &banner).AddComponent<Text>().fontSize = 40;
    EXPECT_EQ(world.stateHash(), before);
    // The counterpart: a plain object must change the hash, or a hash that ignored everything
    // would pass too.
    world.CreateObject("enemy");
    EXPECT_NE(world.stateHash(), before) << "anything else still counts";
}

}  // namespace
}  // namespace pb
