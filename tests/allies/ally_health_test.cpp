/*
 * Checks how an ally loses health, dies, and retires once nothing hostile is left in the level.
 * The typed tests run for both damage receivers, through small adapters that hide where each keeps
 * its health; the plain tests at the end cover a lone boss and the health slider. Retiring plays
 * out as a death, so a test that wants its ally to live needs a hostile object in the world, which
 * the fixture supplies as `base`. Death only requests destruction: the object stays until the
 * frame ends.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/ui/slider.h"
#include "game/combat/ally_health.h"
#include "game/economy/shop_manager.h"

namespace pb {
namespace {

// The two receivers, told apart only by how health is set and read.
struct WithoutSlider {
    using Receiver = aidDamage2;
    static void setHealth(Receiver& r, int health) { r.health = health; }
    static int health(const Receiver& r) { return r.health; }
};
struct WithSlider {
    using Receiver = aidDamage;
    // Sets only the maximum. The first frame copies it to `currentHealth`, which is 0 until then,
    // so a test has to run a frame before its first hit.
    static void setHealth(Receiver& r, int health) { r.maxHealth = health; }
    static int health(const Receiver& r) { return r.currentHealth; }
};

// `Kind` is one of the two adapters above. Test bodies reach members through `this->` because the
// base class depends on the template parameter.
template <class Kind>
class AllyHealthTest : public testing::Test {
protected:
    using Receiver = typename Kind::Receiver;

    // An ally at (2, -1) with the health given, in a level that still has a power pack.
    Receiver& addAlly(int health = 100) {
        GameObject& o = game.world.CreateObject("ally");
        o.setPosition({2, -1});
        Receiver& r = o.template AddComponent<Receiver>();
        Kind::setHealth(r, health);
        r.deathEffect = game.effect();
        return r;
    }
    static int health(const Receiver& r) { return Kind::health(r); }

    test::CombatWorld game;
    // The tag keeps the level from counting as cleared. Declared after `game`, which the lambda
    // uses.
    GameObject& base = [this]() -> GameObject& {
        GameObject& o = game.world.CreateObject("base");
        o.setTag("powerPacks");
        return o;
    }();
};

using AllyKinds = testing::Types<WithoutSlider, WithSlider>;
TYPED_TEST_SUITE(AllyHealthTest, AllyKinds);

TYPED_TEST(AllyHealthTest, ZeroHealthCountsAsDead) {
    struct Case {
        int damage;
        int left;
        bool dies;
    };
    // One point left is alive, exactly zero is dead, and damage beyond that is not clamped: 100 -
    // 130 leaves -30.
    for (const Case c : {Case{99, 1, false}, Case{100, 0, true}, Case{130, -30, true}}) {
        SCOPED_TRACE(c.damage);
        auto& ally = this->addAlly(100);
        this->game.frame();
        ally.TakeDamage(c.damage);
        EXPECT_EQ(this->health(ally), c.left);
        EXPECT_EQ(ally.gameObject().destroyRequested(), c.dies);
        // The survivor of the first case has to go as well; the frame after this frees it before
        // the next ally is made.
        this->game.world.Destroy(&ally.gameObject());
        this->game.frame();
    }
}

TYPED_TEST(AllyHealthTest, DiesOnceWithItsSoundEffectAndShakeAndPaysNothing) {
    auto& ally = this->addAlly(100);
    // Turns false once the object is gone, so the check after the frame does not touch the ally
    // itself.
    Ref<GameObject> alive(ally.gameObject());
    this->game.frame(0.02f);
    ally.TakeDamage(100);
    EXPECT_EQ(this->game.sounds(), (std::vector<std::string>{"impact"}));
    EXPECT_EQ(this->game.amplitude(), 3);
    EXPECT_FLOAT_EQ(this->game.shakeTimer(), 0.1f);
    EXPECT_EQ(shopManager::coins, 0);
    ASSERT_EQ(this->game.countNamed("effect"), 1u);
    EXPECT_EQ(this->game.world.Find("effect")->position(), (Vec2{2, -1}));
    EXPECT_EQ(this->game.world.Find("effect")->rotation(), 0);

    // Still there to be hit until the end of the frame: a second fatal hit must not die again.
    cameraShake::Instance()->ShakeCamera(0, 0);
    ally.TakeDamage(50);
    // Health goes on falling, from 0 to -50; only the sound, the effect and the shake are held to
    // one death.
    EXPECT_EQ(this->health(ally), -50);
    EXPECT_EQ(this->game.sounds().size(), 1u);
    EXPECT_EQ(this->game.amplitude(), 0);
    EXPECT_EQ(this->game.countNamed("effect"), 1u);

    this->game.frame(0.02f);
    EXPECT_FALSE(alive);
    this->game.frames(145, 0.02f);  // 2.92 s after the death
    EXPECT_EQ(this->game.countNamed("effect"), 1u);
    // Five more frames make 3.02 s, so the effect disappears between 2.92 and 3.02 s after the
    // death.
    this->game.frames(5, 0.02f);
    EXPECT_EQ(this->game.countNamed("effect"), 0u);
}

TYPED_TEST(AllyHealthTest, EveryAllyRetiresOnTheFrameAfterTheLastHostileObjectGoes) {
    for (const char* tag : {"bigImp", "powerPacks", "Enemy", "Clown", "bossImp"}) {
        SCOPED_TRACE(tag);
        // A separate world for each tag, without the fixture's power pack, so `last` is the only
        // hostile object in it.
        test::CombatWorld game;
        GameObject& last = game.world.CreateObject("last");
        last.setTag(tag);
        std::vector<Ref<GameObject>> allies;
        for (int i = 0; i < 3; ++i) {
            GameObject& o = game.world.CreateObject("ally");
            o.template AddComponent<typename TypeParam::Receiver>().deathEffect = game.effect();
            allies.emplace_back(o);
        }
        game.frames(3);
        for (const auto& a : allies) EXPECT_TRUE(a);
        EXPECT_TRUE(game.sounds().empty());

        game.world.Destroy(&last);
        game.frame();  // the last one goes at the end of this frame
        for (const auto& a : allies) EXPECT_TRUE(a);
        game.frame();
        for (const auto& a : allies) EXPECT_FALSE(a);
        EXPECT_EQ(game.sounds(), (std::vector<std::string>(3, "impact")));
        EXPECT_EQ(game.countNamed("effect"), 3u);
        // Three deaths in one frame shake as strongly as one: the amplitudes do not add up.
        EXPECT_EQ(game.amplitude(), 3);
    }
}

// Killed between frames, it is still there in the next frame's level-cleared check.
TYPED_TEST(AllyHealthTest, RetiringInTheFrameOfItsDeathDoesNotDieTwice) {
    auto& ally = this->addAlly(100);
    this->game.world.Destroy(&this->base);
    // The pack goes at the end of this frame, so the next one is the first whose check finds
    // nothing hostile.
    this->game.frame();
    ally.TakeDamage(100);
    this->game.frame();
    EXPECT_EQ(this->game.sounds(), (std::vector<std::string>{"impact"}));
    EXPECT_EQ(this->game.countNamed("effect"), 1u);
}

}  // namespace

// GoogleTest names the typed suites with a suffix, `AllyHealthTest/0` and `/1`, so the plain tests
// can use the bare name.
TEST(AllyHealthTest, ALoneBossImpKeepsTheAlliesAlive) {
    test::CombatWorld game;
    game.world.CreateObject("boss").setTag("bossImp");
    Ref<GameObject> ally(game.world.CreateObject("ally"));
    ally->AddComponent<aidDamage2>();
    game.frames(5);
    EXPECT_TRUE(ally);
}

TEST(AllyHealthTest, TheSliderFillsOnTheFirstFrameAndShowsOnlyOnceHealthIsBelowAHundred) {
    test::CombatWorld game;
    game.world.CreateObject("base").setTag("powerPacks");
    GameObject& sliderObject = game.world.CreateObject("slider");
    Slider& slider = sliderObject.AddComponent<Slider>();
    // Starts hidden, so the test can tell when the display switches it on.
    sliderObject.SetActive(false);
    auto& display = game.world.CreateObject("display").AddComponent<enemyHealthbar>();
    display.slider = slider;
    auto& ally = game.world.CreateObject("ally").AddComponent<aidDamage>();
    ally.maxHealth = 150;
    ally.healthBar = display;
    EXPECT_EQ(ally.currentHealth, 0);
    game.frame();
    EXPECT_EQ(ally.currentHealth, 150);
    EXPECT_EQ(slider.maxValue, 150);
    EXPECT_EQ(slider.value, 150);
    EXPECT_FALSE(sliderObject.activeSelf());  // as the template placed it

    ally.TakeDamage(40);  // 110: still not below 100
    EXPECT_EQ(slider.value, 110);
    EXPECT_FALSE(sliderObject.activeSelf());
    // 110 - 20 = 90. The limit is a fixed hundred, not the maximum: at 110 of 150 the slider was
    // still hidden.
    ally.TakeDamage(20);
    EXPECT_EQ(slider.value, 90);
    EXPECT_TRUE(sliderObject.activeSelf());
    ally.TakeDamage(200);  // the fatal hit moves the slider too
    // Health is now 90 - 200 = -110, but the slider stops at 0.
    EXPECT_EQ(slider.value, 0);
    EXPECT_TRUE(ally.gameObject().destroyRequested());
}

}  // namespace pb
