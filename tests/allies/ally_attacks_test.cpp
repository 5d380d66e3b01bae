/*
 * Checks the attack switches, guns and melee strikes of allies by calling their trigger callbacks
 * directly, so no physics step has to bring about a contact. Most tests walk a table: they add the
 * component by its registered type name, fill its reference fields through the registry, hand it a
 * foe's collider and then read the animator, shots, sounds, health or camera shake. Frames are run
 * only where a component needs its first one, a clip has to end or a destroyed object has to go.
 * Loops that reuse one world clear or reset what the previous case left before they measure again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "allies/ally_world.h"
#include "engine/core/registry.h"
#include "game/allies/ally_attack_switches.h"
#include "game/allies/ally_guns.h"
#include "game/allies/ally_strikes.h"

namespace pb {
namespace {

// The kinds the switches and guns react to; robots and the alien are left to others.
constexpr ReceiverKind kFoeKinds[] = {
    ReceiverKind::enemydamage,  ReceiverKind::bossImpDamage, ReceiverKind::SpawnPointDamage,
    ReceiverKind::clownDamage,  ReceiverKind::gassyDamage,   ReceiverKind::speedDamage,
    ReceiverKind::rollerDamage,
};
constexpr ReceiverKind kIgnoredKinds[] = {ReceiverKind::robotDamage, ReceiverKind::alienexp};

// Shared by the switch, gun and strike tests: one level, one spare ally object and a way to make
// foes that carry a single receiver kind.
class AllyAttackTest : public testing::Test {
protected:
    AllyAttackTest() { game.keepLevelGoing(); }
    GameObject& addFoe(ReceiverKind kind, int health = 100) {
        GameObject& o = game.addTarget("foe");
        test::addReceiver(o, kind, health);
        return o;
    }
    Collider2D& colliderOf(GameObject& o) { return game.colliderOf(o); }

    test::AllyWorld game;
    // Made out of `game`, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    GameObject& ally = game.world.CreateObject("ally");
};

// ---- attack switches

struct SwitchCase {
    const char* type;
    const char* parameter;
};

// The type name finds the component in the registry; the parameter is the animator boolean it has
// to drive.
const SwitchCase kSwitches[] = {{"myimpAttack", "shoot"}, {"mySpinyAttackCheck", "spinyAttack"}};

using AttackSwitchTest = AllyAttackTest;

TEST_F(AttackSwitchTest, AFoeEnteringSwitchesTheAttackOnAndTheFirstToLeaveSwitchesItOff) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.type);
        GameObject& o = game.world.CreateObject(c.type);
        Animator& anim = game.addAnimator(o, "switches");
        const ComponentTypeInfo& info = *TypeRegistry::instance().find(c.type);
        // The registry hands back a general component; the cast gives access to the trigger
        // callbacks and holds only for types derived from `Behaviour`.
        auto& attack = static_cast<Behaviour&>(info.add(o));
        info.findField("anim3")->set(attack, FieldValue{static_cast<Component*>(&anim)});
        for (ReceiverKind kind : kFoeKinds) {
            SCOPED_TRACE(int(kind));
            GameObject& first = addFoe(kind);
            GameObject& second = addFoe(kind);
            attack.OnTriggerEnter2D(colliderOf(first));
            EXPECT_TRUE(anim.GetBool(c.parameter));
            // Foes inside are not counted: after two entries the first exit already clears the
            // boolean. That also leaves it off for the next kind.
            attack.OnTriggerEnter2D(colliderOf(second));
            attack.OnTriggerExit2D(colliderOf(first));
            EXPECT_FALSE(anim.GetBool(c.parameter)) << "with the second still inside";
        }
        for (ReceiverKind kind : kIgnoredKinds) {
            GameObject& foe = addFoe(kind);
            attack.OnTriggerEnter2D(colliderOf(foe));
            EXPECT_FALSE(anim.GetBool(c.parameter));
            // Switched on by hand, since an exit that wrongly cleared the boolean would not show
            // if it were already off. It is put back afterwards for the next kind.
            anim.SetBool(c.parameter, true);
            attack.OnTriggerExit2D(colliderOf(foe));
            EXPECT_TRUE(anim.GetBool(c.parameter));
            anim.SetBool(c.parameter, false);
        }
    }
}

TEST_F(AttackSwitchTest, TheSpinySoundStartsOnAFoesEntryAndIsNotRestartedWhilePlaying) {
    auto& laugh = ally.AddComponent<AudioSource>();
    laugh.clip = "spinyLaugh";
    auto& spiny = ally.AddComponent<mySpinyAttackCheck>();
    // Gives the new components their first frame, then drops whatever was played so far, so the
    // counts below start at zero.
    game.frame();
    game.audio.clearPlays();

    GameObject& robot = addFoe(ReceiverKind::robotDamage);
    spiny.OnTriggerEnter2D(colliderOf(robot));
    EXPECT_FALSE(laugh.isPlaying());
    GameObject& foe = game.addTarget("foe");
    test::addReceiver(foe, ReceiverKind::enemydamage, 100);
    test::addReceiver(foe, ReceiverKind::gassyDamage, 100);
    spiny.OnTriggerEnter2D(colliderOf(foe));  // two kinds, one start
    EXPECT_EQ(game.audio.countOf("spinyLaugh"), 1u);
    // The clip is still playing, so another contact adds no play. Once the loop below has run it
    // out, the next contact counts as the second.
    spiny.OnTriggerEnter2D(colliderOf(foe));
    EXPECT_EQ(game.audio.countOf("spinyLaugh"), 1u);
    while (laugh.isPlaying()) game.frame();
    spiny.OnTriggerEnter2D(colliderOf(foe));
    EXPECT_EQ(game.audio.countOf("spinyLaugh"), 2u);
}

// ---- guns

struct GunCase {
    const char* type;
    const char* sound;  // the clip the shot's effect plays
};

const GunCase kGuns[] = {{"mygassygunTrigger", "explosion"}, {"myspeedGun", "laser2"}};

// Adds guns by type name and sets the clock by hand, so the fire rate can be tested at exact
// times.
class AllyGunTest : public AllyAttackTest {
protected:
    // A gun whose fire point stands at (2, 1) turned a quarter left, so it fires along -x.
    Behaviour& addGun(const GunCase& c) {
        GameObject& muzzle = game.world.CreateObject("muzzle");
        muzzle.setPosition({2, 1});
        muzzle.setRotation(90);
        const ComponentTypeInfo& info = *TypeRegistry::instance().find(c.type);
        auto& gun = static_cast<Behaviour&>(info.add(game.world.CreateObject(c.type)));
        info.findField("firePoint")->set(gun, FieldValue{&muzzle});
        // Guns share the fixture's one template, passed by its address.
        info.findField("bulletPrefab")->set(gun, FieldValue{Prefab{&shotTemplate}});
        return gun;
    }
    // Moves only the clock. No frame runs, so nothing else in the level advances between two
    // contacts.
    void at(double seconds) { game.world.time().time = seconds; }
    size_t shots() const { return game.countNamed("shot"); }

    test::BodyTemplate shotTemplate{"shot"};  // a body of mass 2
};

TEST_F(AllyGunTest, AFoeEnteringFiresOneShotAlongTheFirePointsUpWithTheGunsSound) {
    for (const GunCase& c : kGuns) {
        for (ReceiverKind kind : kFoeKinds) {
            SCOPED_TRACE(std::string(c.type) + " kind " + std::to_string(int(kind)));
            // A new gun for each kind, so the wait after an earlier shot cannot hold this one
            // back.
            Behaviour& gun = addGun(c);
            game.audio.clearPlays();
            at(1);
            gun.OnTriggerEnter2D(colliderOf(addFoe(kind)));
            ASSERT_EQ(shots(), 1u);
            GameObject& shot = *game.world.Find("shot");
            EXPECT_EQ(shot.position(), (Vec2{2, 1}));
            EXPECT_EQ(shot.rotation(), 90);
            // The default force of 20 on a mass of 2.
            EXPECT_NEAR(shot.GetComponent<Rigidbody2D>()->velocity().x, -10, 1e-4f);
            // Turned by 90 degrees, the fire point's up (0, 1) becomes (-1, 0): the whole speed
            // lies along x, and y may differ from zero only by rounding.
            EXPECT_NEAR(shot.GetComponent<Rigidbody2D>()->velocity().y, 0, 1e-4f);
            EXPECT_EQ(game.sounds(), std::vector<std::string>{c.sound});
            // Removes the gun, the foe and the shot, so the next case can again expect exactly one
            // shot; the services are then added anew.
            game.world.clear();
            game.addServices();
        }
    }
}

TEST_F(AllyGunTest, RobotsAndAliensDoNotPullTheTrigger) {
    for (const GunCase& c : kGuns) {
        Behaviour& gun = addGun(c);
        at(1);
        // Both contacts come at a time when a gun in the test above does fire, so it is the kind
        // that holds the shot back, not the clock.
        for (ReceiverKind kind : kIgnoredKinds) gun.OnTriggerEnter2D(colliderOf(addFoe(kind)));
        EXPECT_EQ(shots(), 0u) << c.type;
    }
}

TEST_F(AllyGunTest, TheFireRateAllowsOneShotPerContactAndNoneTooSoon) {
    for (const GunCase& c : kGuns) {
        SCOPED_TRACE(c.type);
        Behaviour& gun = addGun(c);
        // One collider offers all seven kinds at once, so a gun firing once per receiver would be
        // caught here.
        GameObject& many = game.addTarget("foe");
        for (ReceiverKind kind : kFoeKinds) test::addReceiver(many, kind, 100);
        GameObject& foe = addFoe(ReceiverKind::enemydamage);
        at(1);
        gun.OnTriggerEnter2D(colliderOf(many));
        EXPECT_EQ(shots(), 1u) << "seven kinds, one shot";
        // 0.3 s after the shot is too soon and 0.6 s is enough. The refused contact does not
        // restart the wait, or the one at 1.6, again only 0.3 s later, would be refused too.
        at(1.3);
        gun.OnTriggerEnter2D(colliderOf(foe));
        EXPECT_EQ(shots(), 1u);
        at(1.6);
        gun.OnTriggerEnter2D(colliderOf(foe));
        EXPECT_EQ(shots(), 2u);
        game.world.clear();
        game.addServices();
    }
}

// ---- melee strikes

struct StrikeCell {
    ReceiverKind kind;
    // A foe that is not struck keeps its full health, and in the table below such cells also
    // expect neither sound nor shake.
    bool struck;
    std::vector<std::string> sounds;  // clips played
    bool shakes;
};

struct StrikeCase {
    const char* type;
    // Both the value the `damage` field holds when the component is added and the health a struck
    // foe loses.
    int damage;
    std::vector<StrikeCell> cells;
};

const std::vector<std::string> kHit{"hit"};
// Vectors are compared element by element, so the hit has to come before the explosion.
const std::vector<std::string> kBurst{"hit", "explosion"};

// Each weapon lists the same nine kinds: the seven foes, the robot and the alien. None strikes the
// alien or the spawn point. The hammer adds an explosion and a shake except on robots, and the
// wizard strikes silently and also passes over the speed and roller kinds.
const StrikeCase kStrikes[] = {
    {"myClub",
     5,
     {{ReceiverKind::robotDamage, true, {"metal"}, false},
      {ReceiverKind::alienexp, false, {}, false},
      {ReceiverKind::enemydamage, true, kHit, false},
      {ReceiverKind::bossImpDamage, true, kHit, false},
      {ReceiverKind::SpawnPointDamage, false, {}, false},
      {ReceiverKind::clownDamage, true, kHit, false},
      {ReceiverKind::gassyDamage, true, kHit, false},
      {ReceiverKind::speedDamage, true, kHit, false},
      {ReceiverKind::rollerDamage, true, kHit, false}}},
    {"myhammer",
     5,
     {{ReceiverKind::robotDamage, true, {"metal"}, false},
      {ReceiverKind::alienexp, false, {}, false},
      {ReceiverKind::enemydamage, true, kBurst, true},
      {ReceiverKind::bossImpDamage, true, kBurst, true},
      {ReceiverKind::SpawnPointDamage, false, {}, false},
      {ReceiverKind::clownDamage, true, kBurst, true},
      {ReceiverKind::gassyDamage, true, kBurst, true},
      {ReceiverKind::speedDamage, true, kBurst, true},
      {ReceiverKind::rollerDamage, true, kBurst, true}}},
    {"wizardAttack",
     30,
     {{ReceiverKind::robotDamage, true, {}, false},
      {ReceiverKind::alienexp, false, {}, false},
      {ReceiverKind::enemydamage, true, {}, false},
      {ReceiverKind::bossImpDamage, true, {}, false},
      {ReceiverKind::SpawnPointDamage, false, {}, false},
      {ReceiverKind::clownDamage, true, {}, false},
      {ReceiverKind::gassyDamage, true, {}, false},
      {ReceiverKind::speedDamage, false, {}, false},
      {ReceiverKind::rollerDamage, false, {}, false}}},
};

using AllyStrikeTest = AllyAttackTest;

TEST_F(AllyStrikeTest, AContactStrikesEachListedReceiverOnceWithItsSoundsAndShake) {
    for (const StrikeCase& c : kStrikes) {
        const ComponentTypeInfo& info = *TypeRegistry::instance().find(c.type);
        auto& strike = static_cast<Behaviour&>(info.add(game.world.CreateObject(c.type)));
        // `std::get<int>` throws if the field holds another type, so this checks the kind of the
        // field as well as its value.
        EXPECT_EQ(std::get<int>(info.findField("damage")->get(strike).value), c.damage) << c.type;
        for (const StrikeCell& cell : c.cells) {
            SCOPED_TRACE(std::string(c.type) + " on kind " + std::to_string(int(cell.kind)));
            GameObject& foe = addFoe(cell.kind, 1000);
            game.frame();  // slider receivers fill up on their first frame
            // Zeroes the shake left by the previous cell; otherwise a hammer blow would still show
            // in the next cell that expects none.
            cameraShake::Instance()->ShakeCamera(0, 0);
            game.audio.clearPlays();
            strike.OnTriggerEnter2D(colliderOf(foe));
            // From 1000, a club or hammer hit leaves 995 and a wizard hit 970. So much health
            // keeps each foe alive, and no death can add sounds of its own.
            EXPECT_EQ(test::healthOf(foe, cell.kind), cell.struck ? 1000 - c.damage : 1000);
            EXPECT_EQ(game.sounds(), cell.sounds);
            EXPECT_EQ(game.amplitude(), cell.shakes ? 2 : 0);
            // No frame has run since the contact, so the timer still holds its full 0.1 s.
            EXPECT_FLOAT_EQ(game.shakeTimer(), cell.shakes ? 0.1f : 0);
        }
    }
}

TEST_F(AllyStrikeTest, AnObjectWithSeveralReceiversIsStruckThroughEachAndAClubFinishesItsFoe) {
    auto& club = ally.AddComponent<myClub>();
    GameObject& both = game.addTarget("foe");
    test::addReceiver(both, ReceiverKind::robotDamage, 20);
    test::addReceiver(both, ReceiverKind::enemydamage, 20);
    GameObject& foe = addFoe(ReceiverKind::enemydamage, 8);
    game.frame();  // slider receivers fill up on their first frame
    game.audio.clearPlays();
    // A single contact takes 5 from each receiver, 20 to 15, and plays one sound for each, the
    // robot's first.
    club.OnTriggerEnter2D(colliderOf(both));
    EXPECT_EQ(test::healthOf(both, ReceiverKind::robotDamage), 15);
    EXPECT_EQ(test::healthOf(both, ReceiverKind::enemydamage), 15);
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{"metal", "hit"}));

    club.OnTriggerEnter2D(colliderOf(foe));
    EXPECT_EQ(test::healthOf(foe, ReceiverKind::enemydamage), 3);
    // The first blow took the foe from 8 to 3; this one takes it below zero.
    club.OnTriggerEnter2D(colliderOf(foe));
    // Taken before the frame that frees the foe: afterwards the reference may no longer be used,
    // while the id can still be looked up.
    const ObjectId id = foe.id();
    game.frame();
    EXPECT_EQ(ObjectTable::get(id), nullptr);
}

}  // namespace
}  // namespace pb
