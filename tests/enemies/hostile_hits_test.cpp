/*
 * Hands colliders straight to the trigger handlers of hostile shots and strikes, then checks
 * health, sounds, hit effect, camera shake and removal against a table. Most tests build a fresh
 * EnemyWorld for each table row, add the targets and then the source by its registered name, run a
 * frame, and only then call OnTriggerEnter2D. Results are read before the next frame, because a
 * removed source exists only until that frame ends. The last test differs: there a physics world
 * reports the contacts, which shows when an entry counts as new.
 */
#include <gtest/gtest.h>

#include <optional>

#include "enemies/enemy_world.h"
#include "engine/core/registry.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/hostile_projectiles.h"
#include "game/enemies/hostile_strikes.h"

namespace pb {
namespace {

using Shake = std::optional<std::pair<float, float>>;

// What one hit does to the target and around it.
struct Outcome {
    // Compared as a whole list, so a missing, extra or repeated sound fails the case.
    std::vector<std::string> sounds;
    // Also decides the effect count: expectOutcome wants one "effect" object when this is true and
    // none when it is false.
    bool removesSource;
    // Amplitude first, then the seconds the shake timer should show right after the hit. An empty
    // value means both must read zero.
    Shake shake;
};

struct SourceCase {
    // The registered name. addSource dereferences the registry's answer unchecked, so a name that
    // is not registered stops the run instead of failing one case.
    const char* type;
    // Taken from a health of 100, so 30 leaves 70.
    int defaultDamage;
    Outcome onPlayer;
    Outcome onAlly;
};

const Shake kNoShake = std::nullopt;
// Health drops and nothing else happens. The test for passed-over targets uses it too, as the "no
// feedback at all" outcome, and checks health separately.
const Outcome kDamageOnly{{}, false, kNoShake};

// Each row gives type, default damage, outcome on the player and outcome on an ally. The hammer,
// for example, takes 5, plays two sounds, stays in the world and shakes at 2 for 0.1 s on either
// target. Only enemybullet is removed by an ally as well as by the player.
const SourceCase kSources[] = {
    {"enemybullet", 30, {{"impact"}, true, std::pair{3.0f, 0.1f}}, {{"impact"}, true, std::pair{3.0f, 0.1f}}},
    {"enemySpeedBullet", 30, {{}, true, kNoShake}, kDamageOnly},
    {"alienBullet", 30, {{"metal"}, true, kNoShake}, kDamageOnly},
    {"robotbullet", 30, {{"impact"}, true, kNoShake}, kDamageOnly},
    {"club", 5, {{"hit"}, false, kNoShake}, kDamageOnly},
    {"hammer",
     5,
     {{"hit", "explosion"}, false, std::pair{2.0f, 0.1f}},
     {{"hit", "explosion"}, false, std::pair{2.0f, 0.1f}}},
    {"spinyHit", 1, {{"slap"}, false, kNoShake}, {{"slap"}, false, kNoShake}},
    {"CclownDdefaultdamage", 2, {{"si"}, false, kNoShake}, kDamageOnly},
    {"clownShooting2", 4, {{"pop"}, false, kNoShake}, {{"pop"}, false, kNoShake}},
};

// These are the rows of kSources that the player's contact removes. All four deal 30 by default,
// and the tests below rely on that when they expect 70 after one hit.
const char* const kProjectiles[] = {"enemybullet", "enemySpeedBullet", "alienBullet", "robotbullet"};

// A hit source of the kind at (1, 2); projectiles get the effect template and a long life.
Behaviour& addSource(test::EnemyWorld& game, const char* type, Vec2 position = {1, 2}) {
    GameObject& o = game.world.CreateObject("source");
    o.setPosition(position);
    o.AddComponent<Collider2D>().isTrigger = true;
    // Going through the registry lets one table drive unrelated component types without naming
    // their classes here.
    const ComponentTypeInfo& info = *TypeRegistry::instance().find(type);
    Component& source = info.add(o);
    // Having a hitEffect field is what marks a projectile. Such a type must have a lifeTime field
    // too, since that lookup is not checked. Ten seconds keeps the shot from expiring during the
    // few frames a hit test runs.
    if (const FieldInfo* effect = info.findField("hitEffect")) {
        effect->set(source, FieldValue{game.effect()});
        info.findField("lifeTime")->set(source, FieldValue{10.0f});
    }
    // Nothing verifies this cast at run time, so every type named in the tables has to derive from
    // Behaviour.
    return static_cast<Behaviour&>(source);
}

// Call this straight after the hit with no frame in between: the source must still exist to be
// asked about its removal, and the shake timer must not have run down.
void expectOutcome(const test::EnemyWorld& game, const Outcome& o, const Behaviour& source) {
    EXPECT_EQ(game.sounds(), o.sounds);
    EXPECT_EQ(source.gameObject().destroyRequested(), o.removesSource);
    EXPECT_EQ(game.countNamed("effect"), o.removesSource ? 1u : 0u);
    EXPECT_EQ(game.amplitude(), o.shake ? o.shake->first : 0);
    EXPECT_FLOAT_EQ(game.shakeTimer(), o.shake ? o.shake->second : 0);
}

TEST(HostileHitTest, AHitOnThePlayerTakesTheSourcesDamageWithItsFeedback) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.type);
        test::EnemyWorld game;
        GameObject& player = game.addPlayer();
        Behaviour& source = addSource(game, c.type);
        game.frame();
        // Drops whatever the frame above played, leaving only the hit's own sounds to compare.
        game.audio.clearPlays();
        source.OnTriggerEnter2D(game.colliderOf(player));
        EXPECT_EQ(game.playerHealth(player), 100 - c.defaultDamage);
        expectOutcome(game, c.onPlayer, source);
    }
}

TEST(HostileHitTest, AHitOnAnAllyTakesTheSourcesDamageWithItsFeedback) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.type);
        test::EnemyWorld game;
        // addSource gives its object no tag, so something else has to count as hostile or the ally
        // could retire before it is hit.
        game.keepLevelGoing();
        GameObject& ally = game.addAlly(100);
        Behaviour& source = addSource(game, c.type);
        game.frame();
        game.audio.clearPlays();
        source.OnTriggerEnter2D(game.colliderOf(ally));
        EXPECT_EQ(ally.GetComponent<aidDamage2>()->health, 100 - c.defaultDamage);
        expectOutcome(game, c.onAlly, source);
    }
}

TEST(HostileHitTest, TheDamageIsTheSourcesOwnField) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.type);
        test::EnemyWorld game;
        game.keepLevelGoing();
        GameObject& player = game.addPlayer();
        GameObject& ally = game.addAlly(100);
        Behaviour& source = addSource(game, c.type);
        // 12 matches no default in the table, so damage fixed in the code rather than read from
        // the field would show up.
        TypeRegistry::instance().find(c.type)->findField("damage")->set(source, FieldValue{12});
        game.frame();
        source.OnTriggerEnter2D(game.colliderOf(ally));
        source.OnTriggerEnter2D(game.colliderOf(player));
        EXPECT_EQ(ally.GetComponent<aidDamage2>()->health, 88);
        // The ally is hit first. A source that an ally removes is spent by then and leaves the
        // player at 100; the others go on to take 12 and leave 88.
        EXPECT_EQ(game.playerHealth(player), c.onAlly.removesSource ? 100 : 88);
    }
}

// The three targets are an enemy with its own receiver, a wall with none, and an ally that carries
// aidDamage instead of aidDamage2. One source meets all of them in turn, and at the end it must
// still be there, silent and without an effect.
TEST(HostileHitTest, EnemiesWallsAndAlliesWithTheSliderReceiverArePassedOver) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.type);
        test::EnemyWorld game;
        game.keepLevelGoing();
        GameObject& foe = game.addTarget("enemy");
        test::addReceiver(foe, ReceiverKind::enemydamage, 100);
        GameObject& wall = game.addTarget("wall");
        GameObject& sliderAlly = game.addTarget("ally");
        sliderAlly.AddComponent<aidDamage>();
        Behaviour& source = addSource(game, c.type);
        game.frame();
        game.audio.clearPlays();
        for (GameObject* o : {&foe, &wall, &sliderAlly}) source.OnTriggerEnter2D(game.colliderOf(*o));
        EXPECT_EQ(test::healthOf(foe, ReceiverKind::enemydamage), 100);
        EXPECT_EQ(sliderAlly.GetComponent<aidDamage>()->currentHealth, 100);
        expectOutcome(game, kDamageOnly, source);
    }
}

TEST(HostileHitTest, ARemovedShotLeavesItsEffectForSevenTenthsOfASecond) {
    test::EnemyWorld game;
    GameObject& player = game.addPlayer();
    // Held through a Ref because the object goes away during the test; the Ref then reads as
    // false.
    Ref<GameObject> shot(addSource(game, "enemybullet", {-4, 3}).gameObject());
    game.frame(0.02f);
    shot->GetComponent<enemybullet>()->OnTriggerEnter2D(game.colliderOf(player));
    ASSERT_EQ(game.countNamed("effect"), 1u);
    // The effect appears where the shot was, not where the player stands, and unrotated.
    EXPECT_EQ(game.world.Find("effect")->position(), (Vec2{-4, 3}));
    EXPECT_EQ(game.world.Find("effect")->rotation(), 0);
    game.frame(0.02f);
    EXPECT_FALSE(shot);
    game.frames(32, 0.02f);  // 0.66 s
    EXPECT_EQ(game.countNamed("effect"), 1u);
    // The frame that removed the shot and the 32 after it make 0.66 s; these four bring it to 0.74
    // s, just past the 0.7 s limit.
    game.frames(4, 0.02f);
    EXPECT_EQ(game.countNamed("effect"), 0u);
}

TEST(HostileHitTest, AShotThatHitsNothingEndsAfterItsLifetime) {
    for (const char* type : kProjectiles) {
        SCOPED_TRACE(type);
        test::EnemyWorld game;
        Behaviour& source = addSource(game, type);
        // Replaces the ten seconds from addSource before the first frame runs.
        TypeRegistry::instance().find(type)->findField("lifeTime")->set(source, FieldValue{2.0f});
        Ref<GameObject> shot(source.gameObject());
        game.frames(96, 0.02f);  // its first frame, then 1.9 s
        EXPECT_TRUE(shot);
        // Ten more frames reach about 2.1 s. Running out of time removes the shot without leaving
        // an effect, unlike a hit.
        game.frames(10, 0.02f);
        EXPECT_FALSE(shot);
        EXPECT_EQ(game.countNamed("effect"), 0u);
    }
}

TEST(HostileHitTest, ShotsThatSpareAlliesHurtEachOnTheWayAndStopAtThePlayer) {
    for (const char* type : {"enemySpeedBullet", "alienBullet", "robotbullet"}) {
        SCOPED_TRACE(type);
        test::EnemyWorld game;
        game.keepLevelGoing();
        GameObject& first = game.addAlly(100);
        GameObject& second = game.addAlly(100);
        GameObject& player = game.addPlayer();
        Behaviour& shot = addSource(game, type);
        game.frame();
        shot.OnTriggerEnter2D(game.colliderOf(first));
        shot.OnTriggerEnter2D(game.colliderOf(second));
        EXPECT_FALSE(shot.gameObject().destroyRequested());
        EXPECT_EQ(first.GetComponent<aidDamage2>()->health, 70);
        EXPECT_EQ(second.GetComponent<aidDamage2>()->health, 70);
        // The player comes last because this contact ends the shot. Both allies have already lost
        // 30 each by then.
        shot.OnTriggerEnter2D(game.colliderOf(player));
        EXPECT_TRUE(shot.gameObject().destroyRequested());
        EXPECT_EQ(game.playerHealth(player), 70);
    }
}

// The shot is only removed at the end of the frame; a second contact in that frame must not count.
TEST(HostileHitTest, AShotThatRemovedItselfHurtsNothingMore) {
    for (const char* type : kProjectiles) {
        SCOPED_TRACE(type);
        test::EnemyWorld game;
        game.keepLevelGoing();
        GameObject& player = game.addPlayer();
        GameObject& ally = game.addAlly(100);
        Behaviour& shot = addSource(game, type);
        game.frame();
        shot.OnTriggerEnter2D(game.colliderOf(player));
        // Cleared after the first hit, so any sound found below must come from the spent shot.
        game.audio.clearPlays();
        shot.OnTriggerEnter2D(game.colliderOf(ally));
        shot.OnTriggerEnter2D(game.colliderOf(player));
        EXPECT_EQ(ally.GetComponent<aidDamage2>()->health, 100);
        EXPECT_EQ(game.playerHealth(player), 70);
        EXPECT_TRUE(game.sounds().empty());
        // The one effect is from the first hit; the later contacts must not add another.
        EXPECT_EQ(game.countNamed("effect"), 1u);
    }
}

TEST(HostileHitTest, FourDefaultBulletsKillAFullHealthAlly) {
    test::EnemyWorld game;
    game.keepLevelGoing();
    GameObject& ally = game.addAlly(100);
    Ref<GameObject> alive(ally);
    game.frame();
    for (int i = 0; i < 4; ++i) {
        // A new bullet each time, as an ally's contact removes it. Health goes 70, 40, 10, -20, so
        // only the fourth pass, i == 3, asks for the ally's removal.
        addSource(game, "enemybullet").OnTriggerEnter2D(game.colliderOf(ally));
        EXPECT_EQ(ally.destroyRequested(), i == 3) << i;
    }
    // Health is not held at zero. The ally can still be read here because it is only removed by
    // the frame below.
    EXPECT_EQ(ally.GetComponent<aidDamage2>()->health, -20);
    game.frame();
    EXPECT_FALSE(alive);
}

TEST(HostileHitTest, TheClownsSprayKeepsItsBarShown) {
    test::EnemyWorld game;
    GameObject& shown = game.world.CreateObject("bar");
    auto& spray = game.world.CreateObject("spray").AddComponent<clownShooting2>();
    spray.bar = shown;
    game.frame();
    // Switched off from outside between two frames; the spray has to switch it back on during the
    // next one.
    shown.SetActive(false);
    game.frame();
    EXPECT_TRUE(shown.activeSelf());
}

// Flown by the physics world: a strike hurts once per entry, however long the player stays inside.
TEST(HostileHitTest, AStrikeHurtsAgainOnlyWhenThePlayerComesBackIn) {
    test::EnemyWorld game;
    CollisionLayers layers;
    PhysicsWorld physics{game.world, layers};
    game.world.beginConstruction();
    GameObject& player = game.addPlayer({0, 0});
    player.AddComponent<Rigidbody2D>();
    Behaviour& spikes = addSource(game, "spinyHit", {0, 0});
    game.world.endConstruction();
    // 30 frames of overlap cost a single point of health, not one per frame.
    game.frames(30, 0.02f);
    EXPECT_EQ(game.playerHealth(player), 99);
    // Ten units away for five frames gives the physics world time to see the player leave, so the
    // return counts as a new entry.
    player.setPosition({10, 0});
    game.frames(5, 0.02f);
    player.setPosition({0.2f, 0});
    game.frames(30, 0.02f);
    EXPECT_EQ(game.playerHealth(player), 98);
    EXPECT_EQ(game.audio.countOf("slap"), 2u);
    EXPECT_FALSE(spikes.gameObject().destroyRequested());
    // physics is declared after game and is therefore destroyed first. Clearing here takes the
    // objects down while it still exists.
    game.world.clear();
}

}  // namespace
}  // namespace pb
