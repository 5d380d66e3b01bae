/*
 * Kills combat receivers in a small simulated game and checks what their deaths leave behind:
 * sounds, camera shake, coins, pack count and a timed effect object. A table drives one shared
 * scenario through the receiver kinds, and the tests after it cover overkill, absent helpers and
 * the roller's self-destruction. Coins and the pack count are static, so the exact totals expected
 * hold only because a new game starts them afresh. Destruction is deferred to the end of a frame,
 * which is why checks on a dying object come before the next frame call.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "game/economy/shop_manager.h"
#include "game/ui/powerpck_counter.h"

namespace pb {
namespace {

using test::addReceiver;
using test::CombatWorld;
using test::healthOf;

// Each instantiation has the same signature whatever R is, so the table can hold it as a plain
// function pointer. The position is away from the origin so that an effect spawned at a default
// place would be noticed.
template <class R>
GameObject& addEnemy(CombatWorld& game) {
    GameObject& o = game.world.CreateObject("enemy");
    o.setPosition({3, -2});
    o.AddComponent<R>().deathEffect = game.effect();
    return o;
}

// One row of expectations for a receiver with its default fields, apart from the death effect that
// addEnemy gives it.
struct DeathCase {
    ReceiverKind kind;
    GameObject& (*add)(CombatWorld&);
    const char* name;
    int defaultHealth;
    std::vector<std::string> sounds;
    // Counted from the killing hit: 150 frames of 0.02 s make 3 s.
    int effectFrames;  // of 0.02 s
    float shakeIntensity;
    float shakeTime;
    float reward;
    // Only SpawnPointDamage lowers the count, to 14; the other rows expect it to stay at 15.
    int packsLeft;
};

const DeathCase kDeaths[] = {
    {ReceiverKind::enemydamage,
     addEnemy<enemydamage>,
     "enemydamage",
     100,
     {"impact"},
     150,
     3,
     0.1f,
     0.5f,
     15},
    {ReceiverKind::speedDamage,
     addEnemy<speedDamage>,
     "speedDamage",
     100,
     {"impact"},
     150,
     3,
     0.1f,
     0.5f,
     15},
    {ReceiverKind::alienexp, addEnemy<alienexp>, "alienexp", 100, {"explosion1"}, 50, 3, 0.1f, 0, 15},
    {ReceiverKind::bossImpDamage,
     addEnemy<bossImpDamage>,
     "bossImpDamage",
     100,
     {"impact"},
     150,
     3,
     0.1f,
     0.5f,
     15},
    {ReceiverKind::SpawnPointDamage,
     addEnemy<SpawnPointDamage>,
     "SpawnPointDamage",
     600,
     {"impact", "longExp"},
     250,
     4,
     0.1f,
     0.5f,
     14},
    {ReceiverKind::clownDamage,
     addEnemy<clownDamage>,
     "clownDamage",
     100,
     {"impact"},
     150,
     3,
     0.1f,
     0.5f,
     15},
    {ReceiverKind::robotDamage,
     addEnemy<robotDamage>,
     "robotDamage",
     100,
     {"explosion1", "explosion"},
     50,
     5,
     0.2f,
     0.5f,
     15},
    {ReceiverKind::rollerDamage,
     addEnemy<rollerDamage>,
     "rollerDamage",
     100,
     {"impact"},
     150,
     3.5f,
     0.2f,
     0.5f,
     15},
    {ReceiverKind::gassyDamage,
     addEnemy<gassyDamage>,
     "gassyDamage",
     100,
     {"impact"},
     150,
     3,
     0.1f,
     0.5f,
     15},
};

TEST(ReceiverDeathTest, EachKindDiesOnceWithItsOwnRoutine) {
    for (const DeathCase& c : kDeaths) {
        SCOPED_TRACE(c.name);
        CombatWorld game;
        GameObject& enemy = c.add(game);
        // The roller would end itself with nothing hostile around.
        game.world.CreateObject("base").setTag("powerPacks");
        game.frame(0.02f);
        // The plain reference dangles once the object is freed, so after that frame only this
        // handle may be asked whether it still exists.
        Ref<GameObject> alive(enemy);

        // Leaves exactly 1 health, for example 599 of 600, so the next hit of 1 lands on zero and
        // shows that zero already counts as dead.
        ASSERT_TRUE(damageReceiver(enemy, c.kind, c.defaultHealth - 1));
        EXPECT_TRUE(game.sounds().empty());
        EXPECT_FALSE(enemy.destroyRequested());
        EXPECT_EQ(game.countNamed("effect"), 0u);

        damageReceiver(enemy, c.kind, 1);
        EXPECT_EQ(game.sounds(), c.sounds);
        EXPECT_TRUE(enemy.destroyRequested());
        EXPECT_EQ(game.amplitude(), c.shakeIntensity);
        EXPECT_FLOAT_EQ(game.shakeTimer(), c.shakeTime);
        EXPECT_FLOAT_EQ(shopManager::coins, c.reward);
        EXPECT_EQ(powerpckCounter::powerpackNumber, c.packsLeft);
        ASSERT_EQ(game.countNamed("effect"), 1u);
        GameObject& effect = *game.world.Find("effect");
        EXPECT_EQ(effect.position(), (Vec2{3, -2}));
        EXPECT_EQ(effect.rotation(), 0);

        // Until the end of the frame the receiver is still there to be hit; it must not die again.
        cameraShake::Instance()->ShakeCamera(0, 0);
        // Zeroing the shake first makes a repeated death visible, since it would raise the
        // amplitude again. Health goes from 0 to -30 to -60 while sounds, coins, pack count and
        // effect stay as they were.
        EXPECT_TRUE(damageReceiver(enemy, c.kind, 30));
        EXPECT_TRUE(damageReceiver(enemy, c.kind, 30));
        EXPECT_EQ(healthOf(enemy, c.kind), -60);
        EXPECT_EQ(game.sounds(), c.sounds);
        EXPECT_EQ(game.amplitude(), 0);
        EXPECT_FLOAT_EQ(shopManager::coins, c.reward);
        EXPECT_EQ(powerpckCounter::powerpackNumber, c.packsLeft);
        EXPECT_EQ(game.countNamed("effect"), 1u);

        game.frame(0.02f);
        EXPECT_FALSE(alive);
        // With the frame already run, this makes effectFrames - 1 frames, the last on which the
        // effect exists. For 150 that is 1 + 148 = 149, and the next frame removes it.
        game.frames(c.effectFrames - 2, 0.02f);
        EXPECT_EQ(game.countNamed("effect"), 1u);
        game.frame(0.02f);
        EXPECT_EQ(game.countNamed("effect"), 0u);
    }
}

// Health isn't clamped at zero: 100 - 150 gives -50, then -200. The score of 6 pays 3 coins once;
// a second death would make it 6.
TEST(ReceiverDeathTest, OverkillDiesOnceAndLaterHitsOnlyLowerHealth) {
    CombatWorld game;
    auto& enemy = addReceiver<enemydamage>(game.world.CreateObject("enemy"), 100);
    enemy.score = 6;
    enemy.TakeDamage(150);
    EXPECT_EQ(enemy.health, -50);
    enemy.TakeDamage(150);
    EXPECT_EQ(enemy.health, -200);
    EXPECT_EQ(game.audio.countOf("impact"), 1u);
    EXPECT_FLOAT_EQ(shopManager::coins, 3);
}

// Overrides the effect's duration per instance: 7 s at 0.02 s a frame is 350 frames, so it is
// present after 349 and gone after one more.
TEST(ReceiverDeathTest, TheEffectOfAnEnemyLastsItsOwnTime) {
    CombatWorld game;
    GameObject& o = addEnemy<enemydamage>(game);
    o.GetComponent<enemydamage>()->time = 7;
    o.GetComponent<enemydamage>()->TakeDamage(100);
    game.frames(349, 0.02f);
    EXPECT_EQ(game.countNamed("effect"), 1u);
    game.frame(0.02f);
    EXPECT_EQ(game.countNamed("effect"), 0u);
}

// Uses the plainer GameWorld and leaves the receivers' references unset. Both deaths must still
// play their sound, pay 0.5 each and request destruction.
TEST(ReceiverDeathTest, MissingEffectHealthBarAndShakeLeaveTheRestOfTheDeath) {
    test::GameWorld game;
    game.addSoundRegistry();
    game.frame();
    GameObject& clown = game.world.CreateObject("clown");
    GameObject& boss = game.world.CreateObject("boss");
    clown.AddComponent<clownDamage>();
    boss.AddComponent<bossImpDamage>();
    game.frame();

    clown.GetComponent<clownDamage>()->TakeDamage(100);
    boss.GetComponent<bossImpDamage>()->TakeDamage(100);
    EXPECT_EQ(game.audio.countOf("impact"), 2u);
    EXPECT_FLOAT_EQ(shopManager::coins, 1);
    EXPECT_TRUE(clown.destroyRequested() && boss.destroyRequested());
    // The sound registry, the clown and the boss; an effect would have made it more. After the
    // frame only the registry remains.
    EXPECT_EQ(game.world.objectCount(), 3u);
    game.frame();
    EXPECT_EQ(game.world.objectCount(), 1u);
}

TEST(ReceiverDeathTest, TheClownShowsItsBarEveryFrame) {
    CombatWorld game;
    GameObject& bar = game.world.CreateObject("bar");
    game.world.CreateObject("clown").AddComponent<clownDamage>().bar = bar;
    for (int i = 0; i < 3; ++i) {
        // Hiding the bar before each frame means that showing it just once, at start, would fail
        // from the second pass on.
        bar.SetActive(false);
        game.frame();
        EXPECT_TRUE(bar.activeSelf()) << i;
    }
}

// Any one of the five tags is enough to keep the roller alive, so each is tried alone in a new
// game. Ending itself goes through the ordinary death, with the same sound, shake and 0.5 coins as
// being shot.
TEST(ReceiverDeathTest, ARollerLeftWithoutHostilesEndsItselfAndPays) {
    for (const char* tag : {"bigImp", "powerPacks", "Enemy", "Clown", "bossImp"}) {
        SCOPED_TRACE(tag);
        CombatWorld game;
        GameObject& hostile = game.world.CreateObject("hostile");
        hostile.setTag(tag);
        Ref<GameObject> roller(addEnemy<rollerDamage>(game));
        game.frames(5);
        EXPECT_TRUE(roller);
        EXPECT_TRUE(game.sounds().empty());

        game.world.Destroy(&hostile);
        game.frames(2);
        EXPECT_FALSE(roller);
        EXPECT_EQ(game.sounds(), std::vector<std::string>{"impact"});
        EXPECT_FLOAT_EQ(shopManager::coins, 0.5f);
        EXPECT_EQ(game.amplitude(), 3.5f);
    }
}

// The roller's search for hostiles doesn't leave out the roller itself, so its own tag keeps the
// rule from ever being met.
TEST(ReceiverDeathTest, ARollerCarryingAHostileTagNeverMeetsItsRule) {
    CombatWorld game;
    GameObject& roller = addEnemy<rollerDamage>(game);
    roller.setTag("Enemy");
    game.frames(10);
    EXPECT_FALSE(roller.destroyRequested());
    EXPECT_TRUE(game.sounds().empty());
}

}  // namespace
}  // namespace pb
