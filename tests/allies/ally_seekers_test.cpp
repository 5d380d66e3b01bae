/*
 * Steps five enemy-hunting ally types and a player-following wizard through a small world, a
 * quarter second per frame. The seekers are created and configured by name through the type
 * registry, so one test body can serve every row of the case table; the wizard is used through its
 * class. Position, scale, chosen target and animation parameters are read after the frames.
 * Reading the animation also clears its triggers, so each look covers only what happened since the
 * one before. Tests that loop over cases remove their objects before the next case, because the
 * world is shared within a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "allies/ally_world.h"
#include "engine/core/registry.h"
#include "game/allies/ally_seekers.h"

namespace pb {
namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so positions can be compared exactly

struct SeekerCase {
    // The name the registry finds the component by, and the label of a failing case.
    const char* type;
    // Decides how take() reads the animator: "switches" means a boolean, anything else means
    // triggers.
    const char* controller;
    const char* walking;    // what one frame of walking leaves on the animation
    const char* attacking;  // and one frame of attacking
};

// Trigger kinds show the triggers set since the last look; switch kinds their boolean.
const SeekerCase kSeekers[] = {
    {"aid", "probe", "walk", "shoot"},
    {"gassyAid", "probe", "walk", "shoot"},
    {"rollerAid", "probe", "walk", "hit"},
    {"impAid", "switches", "shoot=false", "shoot=true"},
    {"yspinyAid", "switches", "spinyAttack=false", "spinyAttack=true"},
};

class AllySeekerTest : public testing::Test {
protected:
    // An ally at `position` with its template's odd scale, its speed and range set.
    Behaviour& addSeeker(const SeekerCase& c, Vec2 position, float speed = 2, float maxdistance = 3) {
        GameObject& o = game.world.CreateObject("ally");
        o.setPosition(position);
        // A scale that facing never produces, so a result of 1 or -1 by 1 proves that the ally
        // wrote both axes.
        o.setLocalScale({0.5f, 2});
        game.addAnimator(o, c.controller);
        const ComponentTypeInfo& info = *TypeRegistry::instance().find(c.type);
        // The cast holds only while every type named in the table derives from Behaviour.
        auto& seeker = static_cast<Behaviour&>(info.add(o));
        // Fields are set by name because the static type is just Behaviour; a type added to the
        // table must register both "speed" and "maxdistance".
        info.findField("speed")->set(seeker, FieldValue{speed});
        info.findField("maxdistance")->set(seeker, FieldValue{maxdistance});
        return seeker;
    }
    // Reads the target through the registered field, as the tests know the seeker only as a
    // Behaviour. Null means it has no target.
    static GameObject* targetOf(const Behaviour& seeker) {
        const ComponentTypeInfo& info = *TypeRegistry::instance().find(seeker.typeId());
        return std::get<GameObject*>(info.findField("closestEnemy")->get(seeker).value);
    }
    // What was set on the ally's animation since the last look; the look clears the triggers.
    static std::string take(const Behaviour& seeker, const SeekerCase& c) {
        Animator& a = *seeker.gameObject().GetComponent<Animator>();
        if (std::string(c.controller) == "switches") {
            // The switch's name is the text before the equals sign: "shoot=false" gives "shoot".
            // The value comes from the animator, so both texts of a case must name the same
            // switch.
            const std::string name = std::string(c.walking).substr(0, std::string(c.walking).find('='));
            return name + (a.GetBool(name) ? "=true" : "=false");
        }
        std::string set;
        // This order is the order in the result: with both set, it reads "walk,shoot", which
        // matches no single expected name.
        for (const char* t : {"walk", "shoot", "hit"}) {
            if (a.GetBool(t)) set += set.empty() ? t : std::string(",") + t;
            a.ResetTrigger(t);
        }
        return set;
    }

    // New for each test, but shared by all the cases that one test loops over.
    test::AllyWorld game;
};

// At speed 2 a frame of 0.25 moves 0.5. The range of 3 is compared before the step, so the ally
// walks from 4, 3.5 and 3, and first stands when a frame starts at 2.5.
TEST_F(AllySeekerTest, WalksAtTheEnemyUntilStrictlyInsideItsRangeThenStandsAndAttacks) {
    for (const SeekerCase& c : kSeekers) {
        SCOPED_TRACE(c.type);
        GameObject& enemy = game.addTagged({0, 0});
        Behaviour& ally = addSeeker(c, {4, 0});
        GameObject& me = ally.gameObject();

        game.frame(kFrame);  // 4 away: a step of 0.5
        EXPECT_EQ(me.position(), (Vec2{3.5f, 0}));
        EXPECT_EQ(take(ally, c), c.walking);
        game.frame(kFrame);
        EXPECT_EQ(me.position(), (Vec2{3, 0}));
        game.frame(kFrame);  // exactly at its range: it still walks
        EXPECT_EQ(me.position(), (Vec2{2.5f, 0}));
        // This look covers two frames. A trigger is either set or not, so walking twice still
        // reads as one "walk".
        EXPECT_EQ(take(ally, c), c.walking);
        // The second pass shows that the attack is set again each frame, since the first look
        // cleared its trigger.
        for (int i = 0; i < 2; ++i) {
            game.frame(kFrame);
            EXPECT_EQ(me.position(), (Vec2{2.5f, 0}));
            EXPECT_EQ(take(ally, c), c.attacking);
        }
        EXPECT_EQ(targetOf(ally), &enemy);
        game.world.Destroy(&enemy);
        game.world.Destroy(&me);
        // Destroyed objects go at the end of a frame. Without this one, the next ally could still
        // find the old enemy.
        game.frame(kFrame);
    }
}

// The target is about 1.12 away and a full step is 4 * 0.25 = 1. The second step must therefore
// stop short at the target instead of passing it, and in the third frame a distance of 0 is still
// not below a range of 0, so the ally walks on the spot.
TEST_F(AllySeekerTest, WithNoRangeItLandsOnItsTargetAndKeepsWalking) {
    for (const SeekerCase& c : kSeekers) {
        SCOPED_TRACE(c.type);
        GameObject& enemy = game.addTagged({1, 0.5f});
        Behaviour& ally = addSeeker(c, {0, 0}, 4, 0);
        game.frames(3, kFrame);
        EXPECT_EQ(ally.gameObject().position(), (Vec2{1, 0.5f}));
        EXPECT_EQ(take(ally, c), c.walking);
        game.world.Destroy(&enemy);
        game.world.Destroy(&ally.gameObject());
        game.frame(kFrame);
    }
}

TEST_F(AllySeekerTest, FacesItsTargetAfterItsStepWithUnitScale) {
    struct Case {
        Vec2 enemy;
        Vec2 scale;
    };
    // With the target straight above, the ally keeps its drawn (left) facing.
    const Case cases[] = {{{3, 0}, {-1, 1}}, {{0, 5}, {1, 1}}, {{-3, 0}, {1, 1}}};
    for (const SeekerCase& c : kSeekers) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.type) + " to " + std::to_string(k.enemy.x) + "," +
                         std::to_string(k.enemy.y));
            GameObject& enemy = game.addTagged(k.enemy);
            // Speed 0 keeps the ally at the origin, and every target is farther than the range of
            // 1, so this tests facing in the walking case.
            Behaviour& ally = addSeeker(c, {0, 0}, 0, 1);
            game.frame(kFrame);
            EXPECT_EQ(ally.gameObject().localScale(), k.scale);
            game.world.Destroy(&enemy);
            game.world.Destroy(&ally.gameObject());
            game.frame(kFrame);
        }
    }
}

TEST_F(AllySeekerTest, ChoosesTheNearestEveryFrameAndTheFirstListedOnATie) {
    const SeekerCase& c = kSeekers[0];
    game.addTagged({3, 0});
    game.addTagged({-3, 0});
    // With speed 0 the ally stays midway between the two enemies, so the tie lasts for as many
    // frames as the test runs.
    Behaviour& ally = addSeeker(c, {0, 0}, 0, 10);
    // The world is asked for its order, so the test does not depend on how objects with one tag
    // are listed.
    GameObject* const firstListed = game.world.FindGameObjectsWithTag("Enemy").front();
    for (int i = 0; i < 3; ++i) {
        game.frame(kFrame);
        EXPECT_EQ(targetOf(ally), firstListed);
    }
    GameObject& nearer = game.addTagged({0, 1});
    game.frame(kFrame);
    EXPECT_EQ(targetOf(ally), &nearer) << "a newly nearer enemy takes over at once";
    game.world.Destroy(&nearer);
    // In the first frame the destroyed enemy is still listed; the second chooses among those left.
    game.frame(kFrame);
    game.frame(kFrame);
    EXPECT_EQ(targetOf(ally), firstListed) << "a destroyed target is replaced";
}

TEST_F(AllySeekerTest, HuntsOnlyEnemiesAndWithoutOneStandsAsItWas) {
    for (const SeekerCase& c : kSeekers) {
        SCOPED_TRACE(c.type);
        // These stand at distance 2, nearer than the enemy at 4, so a step straight up proves that
        // the tag decides.
        for (const char* tag : {"Clown", "bigImp", "bossImp", "powerPacks"}) game.addTagged({2, 0}, tag);
        GameObject& enemy = game.addTagged({0, 4});
        Behaviour& ally = addSeeker(c, {0, 0}, 2, 1);
        game.frame(kFrame);
        EXPECT_EQ(ally.gameObject().position(), (Vec2{0, 0.5f}));
        take(ally, c);
        game.world.Destroy(&enemy);
        game.frame(kFrame);  // the enemy goes at the end of this frame
        game.frame(kFrame);
        EXPECT_EQ(targetOf(ally), nullptr);
        // Two steps of 0.5: one before the Destroy and one in the frame where the enemy was still
        // listed. The last frame adds none.
        EXPECT_EQ(ally.gameObject().position(), (Vec2{0, 1}));
        EXPECT_EQ(ally.gameObject().localScale(), (Vec2{1, 1}));
        take(ally, c);
        game.frame(kFrame);
        EXPECT_EQ(ally.gameObject().position(), (Vec2{0, 1}));
        // No new trigger; a switch keeps its last value.
        EXPECT_EQ(take(ally, c), std::string(c.controller) == "probe" ? "" : c.walking);
        // Removes the other tagged objects too, so they do not pile up from case to case.
        game.world.clear();
    }
}

class WizardMotionTest : public testing::Test {
protected:
    wizardMotion& addWizard(Vec2 position, float speed, float distance) {
        GameObject& o = game.world.CreateObject("wizard");
        o.setPosition(position);
        game.addAnimator(o, "probe");
        wizardMotion& w = o.AddComponent<wizardMotion>();
        w.speed = speed;
        w.distance = distance;
        return w;
    }
    // Returns the triggers set since the last look and clears them, so that the walk after the
    // attack is read alone.
    static std::string triggers(const wizardMotion& w) {
        Animator& a = *w.gameObject().GetComponent<Animator>();
        std::string set;
        for (const char* t : {"walk", "shoot"}) {
            if (a.GetBool(t)) set += set.empty() ? t : std::string(",") + t;
            a.ResetTrigger(t);
        }
        return set;
    }

    test::AllyWorld game;
};

TEST_F(WizardMotionTest, FollowsThePlayerAndPlaysItsAttackWhileClose) {
    game.addTagged({-1, 0});  // enemies play no part
    GameObject& player = game.addPlayer({0, 0});
    wizardMotion& w = addWizard({1.5f, 0}, 2, 2);
    game.frame(kFrame);
    EXPECT_EQ(w.gameObject().position(), (Vec2{1.5f, 0}));
    EXPECT_EQ(triggers(w), "shoot");
    // The player is now 4 away and the enemy 2.5 on the other side, so a step to the right can
    // only be towards the player.
    player.setPosition({5.5f, 0});
    game.frame(kFrame);
    EXPECT_EQ(w.gameObject().position(), (Vec2{2, 0}));
    EXPECT_EQ(triggers(w), "walk");
    EXPECT_EQ(w.gameObject().localScale(), (Vec2{-1, 1}));
}

// With a range of 0 the wizard would walk at a player it had found. Staying put for three frames
// shows that a player who arrives after the first frame is not picked up.
TEST_F(WizardMotionTest, WithoutAPlayerOnItsFirstFrameItNeverMoves) {
    wizardMotion& w = addWizard({1, 1}, 2, 0);
    game.frame(kFrame);
    game.addPlayer({5, 5});
    game.frames(3, kFrame);
    EXPECT_EQ(w.gameObject().position(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace pb
