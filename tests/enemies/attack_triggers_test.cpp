/*
 * Checks what enemy trigger areas do when a collider enters or leaves: they switch animator flags,
 * show an effect, play a laugh or throw a particle switch. The tests call the trigger handlers
 * directly with a collider of the player or of another object, so no physics step is involved.
 * Frames are run just where a result depends on them, as with a playing clip or the effects that
 * follow particleCtrl::disabled. That flag is static and shared by all particleCtrl components.
 */
#include <gtest/gtest.h>

#include "enemies/enemy_world.h"
#include "game/enemies/attack_triggers.h"
#include "game/ui/particle_ctrl.h"

namespace pb {
namespace {

class AttackTriggerTest : public testing::Test {
protected:
    Collider2D& player() { return game.colliderOf(hero); }
    Collider2D& other() { return game.colliderOf(stranger); }

    // Must stay the first member: the references below are initialised from it, in the order they
    // are declared.
    test::EnemyWorld game;
    GameObject& hero = game.addPlayer();
    // Anything whose object is not named as the player's.
    GameObject& stranger = game.addTarget("ally");
    GameObject& enemyObject = game.world.CreateObject("enemy");
    Animator& anim = game.addAnimator(enemyObject);
};

TEST_F(AttackTriggerTest, TheAttackAnimationFollowsThePlayerInAndOut) {
    auto& attack = enemyObject.AddComponent<Attack>();
    attack.anim3 = anim;
    attack.OnTriggerEnter2D(player());
    EXPECT_TRUE(anim.GetBool("shoot"));
    // The flag is already set here, so another object leaving or entering must not clear it; the
    // last two lines check that it cannot set it either.
    attack.OnTriggerExit2D(other());
    attack.OnTriggerEnter2D(other());
    EXPECT_TRUE(anim.GetBool("shoot"));
    attack.OnTriggerExit2D(player());
    EXPECT_FALSE(anim.GetBool("shoot"));
    attack.OnTriggerEnter2D(other());
    EXPECT_FALSE(anim.GetBool("shoot"));
}

TEST_F(AttackTriggerTest, AnEffectIsShownWhileThePlayerIsInside) {
    GameObject& sparks = game.world.CreateObject("sparks");
    sparks.SetActive(false);
    auto& trigger = enemyObject.AddComponent<Objectdisable>();
    trigger.particlesystem = sparks;
    trigger.OnTriggerEnter2D(other());
    EXPECT_FALSE(sparks.activeSelf());
    trigger.OnTriggerEnter2D(player());
    EXPECT_TRUE(sparks.activeSelf());
    // Another object leaving while the player is still inside must not hide the effect.
    trigger.OnTriggerExit2D(other());
    EXPECT_TRUE(sparks.activeSelf());
    trigger.OnTriggerExit2D(player());
    EXPECT_FALSE(sparks.activeSelf());
}

TEST_F(AttackTriggerTest, TheSpinyLaughPlaysToItsEndAndIsNotRestartedWhilePlaying) {
    auto& laugh = enemyObject.AddComponent<AudioSource>();
    laugh.clip = "spinyLaugh";
    auto& spiny = enemyObject.AddComponent<spinyattackCheck>();
    spiny.anim3 = anim;
    // One frame lets the new components start, and clearing the record afterwards makes the counts
    // below begin at zero.
    game.frame();
    game.audio.clearPlays();

    spiny.OnTriggerEnter2D(other());
    EXPECT_FALSE(anim.GetBool("spinyAttack"));
    EXPECT_FALSE(laugh.isPlaying());
    spiny.OnTriggerEnter2D(player());
    EXPECT_TRUE(anim.GetBool("spinyAttack"));
    EXPECT_EQ(game.audio.countOf("spinyLaugh"), 1u);
    // Leaving ends the animation but not the clip, so the next entry finds the laugh still playing
    // and the count stays at 1.
    spiny.OnTriggerExit2D(player());
    EXPECT_FALSE(anim.GetBool("spinyAttack"));
    EXPECT_TRUE(laugh.isPlaying());
    spiny.OnTriggerEnter2D(player());
    EXPECT_EQ(game.audio.countOf("spinyLaugh"), 1u);

    while (laugh.isPlaying()) game.frame();
    // With the clip run out, the same entry starts it again and the count becomes 2.
    spiny.OnTriggerEnter2D(player());
    EXPECT_EQ(game.audio.countOf("spinyLaugh"), 2u);
}

TEST_F(AttackTriggerTest, TheClownShootsAtThePlayerAndWalksOnForAnythingElse) {
    auto& clown = enemyObject.AddComponent<clownAnim>();
    clown.anim = anim;
    // Two rounds, so both flags are seen to change in both directions and not just from their
    // initial values.
    const std::pair<Collider2D*, bool> entries[] = {
        {&player(), true}, {&other(), false}, {&player(), true}, {&other(), false}};
    for (auto [collider, shooting] : entries) {
        clown.OnTriggerEnter2D(*collider);
        EXPECT_EQ(anim.GetBool("isShooting"), shooting);
        EXPECT_EQ(anim.GetBool("isWalking"), !shooting);
    }
    clown.OnTriggerExit2D(player());  // leaving changes nothing
    EXPECT_TRUE(anim.GetBool("isWalking"));
}

TEST_F(AttackTriggerTest, TheClownsShootingAreaThrowsTheSharedParticleSwitch) {
    GameObject& effectA = game.world.CreateObject("effectA");
    GameObject& effectB = game.world.CreateObject("effectB");
    game.world.CreateObject("hudA").AddComponent<particleCtrl>().particleEffect = effectA;
    GameObject& carrier = game.addTarget("carrier");
    // This object carries a particleCtrl of its own, and its collider is the one that turns the
    // effects back on below.
    carrier.AddComponent<particleCtrl>().particleEffect = effectB;
    auto& area = enemyObject.AddComponent<clownShooting>();
    game.frame();
    game.audio.clearPlays();

    area.OnTriggerEnter2D(player());
    EXPECT_TRUE(particleCtrl::disabled);
    EXPECT_TRUE(effectA.activeSelf());  // the effects follow on their next frame
    game.frame();
    EXPECT_FALSE(effectA.activeSelf());
    EXPECT_FALSE(effectB.activeSelf());
    // Further frames without a new contact must leave the effects off.
    game.frames(3);
    EXPECT_FALSE(effectA.activeSelf());

    area.OnTriggerEnter2D(game.colliderOf(carrier));
    EXPECT_FALSE(particleCtrl::disabled);
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{"hit"}));
    game.frame();
    EXPECT_TRUE(effectA.activeSelf());
    EXPECT_TRUE(effectB.activeSelf());
    // The effects come back a frame later without a second sound: the single hit belongs to the
    // contact.
    EXPECT_TRUE(game.sounds().size() == 1u);
}

// The flag is static and would carry over into later tests if resetGameStatics did not restore it.
TEST(ParticleSwitchTest, StartsOnAndIsPutBackOnByTheReset) {
    EXPECT_FALSE(particleCtrl::disabled);
    particleCtrl::disabled = true;
    resetGameStatics();
    EXPECT_FALSE(particleCtrl::disabled);
}

}  // namespace
}  // namespace pb
