/*
 * Steps enemies frame by frame and checks where they move, which way they face and which animator
 * triggers they set. Tables of type names and add functions run the same checks over the
 * followers, which walk up to the player, and over the distance keepers, which hold a ring around
 * him; the boss imp and the gun face have tests of their own. Cases that share a world remove
 * their enemy before the next one where it could disturb the result. Speeds and distances are
 * chosen so that a frame of 0.25 s gives exact steps.
 */
#include <gtest/gtest.h>

#include "enemies/enemy_world.h"
#include "engine/core/registry.h"
#include "game/enemies/boss_imp.h"
#include "game/enemies/distance_keepers.h"
#include "game/enemies/followers.h"
#include "game/enemies/gun_face.h"

namespace pb {
namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so positions can be compared exactly

// Sets a float field by name through the registry, because the tables hold enemies as plain
// Behaviours and the reach field's name differs between kinds.
void setField(Behaviour& b, const char* type, const char* field, float value) {
    TypeRegistry::instance().find(type)->findField(field)->set(b, FieldValue{value});
}

class MovementTest : public testing::Test {
protected:
    // An enemy with `T` at `position`, its scale as a template might leave it.
    template <class T>
    T& addEnemy(Vec2 position) {
        GameObject& o = game.world.CreateObject("enemy");
        o.setPosition(position);
        // A scale that is neither unit nor mirrored, so a test can tell whether an enemy wrote its
        // scale or left it alone.
        o.setLocalScale({0.5f, 2});
        game.addAnimator(o);
        return o.AddComponent<T>();
    }
    Animator& animatorOf(const Behaviour& b) const { return *b.gameObject().GetComponent<Animator>(); }

public:
    // A static template whose instances share one signature, so their addresses fit the add
    // pointers of the tables. It is public because the tables stand outside the class, while
    // addEnemy is protected.
    template <class T>
    static Behaviour& add(MovementTest& t, Vec2 position) {
        return t.addEnemy<T>(position);
    }

protected:
    test::EnemyWorld game;
    GameObject& player = game.addPlayer({0, 0});
};

struct FollowerCase {
    const char* type;
    Behaviour& (*add)(MovementTest&, Vec2);
    // The field that holds the reach, and below it the trigger set once the player is inside that
    // reach.
    const char* reachField;
    const char* nearTrigger;
    bool showsBar;
};

using FollowerTest = MovementTest;
using DistanceKeeperTest = MovementTest;

const FollowerCase kFollowers[] = {
    {"EnemyFollow", MovementTest::add<EnemyFollow>, "distance", "shoot", false},
    {"CclownFollow", MovementTest::add<CclownFollow>, "distance", "chop", true},
    {"speedFollow", MovementTest::add<speedFollow>, "maxdistance", "shoot", false},
    {"gassyFollow", MovementTest::add<gassyFollow>, "maxdistance", "shoot", true},
    {"robotFollow", MovementTest::add<robotFollow>, "distance", "hit", true},
    {"rollerFollow", MovementTest::add<rollerFollow>, "maxdistance", "hit", true},
};

const char* const kTriggers[] = {"walk", "shoot", "chop", "hit"};

// Which of the follower triggers were set since the last look; the look clears them.
std::string takeTriggers(Animator& a) {
    // Joins the names in the order of kTriggers, so walk and hit set together give "walk,hit".
    // Comparing with a single name therefore also proves that no other trigger in the list was
    // set.
    std::string set;
    for (const char* t : kTriggers) {
        if (a.GetBool(t)) set += set.empty() ? t : std::string(",") + t;
        a.ResetTrigger(t);
    }
    return set;
}

TEST_F(FollowerTest, WalksAtThePlayerUntilStrictlyInsideItsReachThenSetsItsNearTrigger) {
    for (const FollowerCase& c : kFollowers) {
        SCOPED_TRACE(c.type);
        Behaviour& f = c.add(*this, {4, 0});
        // Speed 2 over 0.25 s is a step of 0.5. From 4 the follower goes to 3.5, 3 and 2.5: the
        // step from exactly 3 is still taken, and at 2.5 it stands.
        setField(f, c.type, "speed", 2);
        setField(f, c.type, c.reachField, 3);
        Animator& a = animatorOf(f);
        GameObject& me = f.gameObject();

        game.frame(kFrame);  // 4 units away: a step of 0.5
        EXPECT_EQ(me.position(), (Vec2{3.5f, 0}));
        EXPECT_EQ(takeTriggers(a), "walk");
        game.frame(kFrame);  // 3.5: still outside
        EXPECT_EQ(takeTriggers(a), "walk");
        game.frame(kFrame);  // exactly at its reach: it still walks
        EXPECT_EQ(me.position(), (Vec2{2.5f, 0}));
        EXPECT_EQ(takeTriggers(a), "walk");
        for (int i = 0; i < 3; ++i) {
            game.frame(kFrame);  // inside: it stands, and sets the trigger every frame
            EXPECT_EQ(me.position(), (Vec2{2.5f, 0}));
            EXPECT_EQ(takeTriggers(a), c.nearTrigger);
        }
        // From (2.5, 0) the player is now about 10.3 units away, well outside the reach of 3.
        player.setPosition({0, -10});  // the player walks off: the follower comes after him
        game.frame(kFrame);
        EXPECT_EQ(takeTriggers(a), "walk");
        // The follower is removed and the player put back, so the next kind starts from the same
        // distance.
        game.world.Destroy(&me);
        player.setPosition({0, 0});
        game.frame(kFrame);
    }
}

TEST_F(FollowerTest, TheKindsWithABarShowItEveryFrame) {
    for (const FollowerCase& c : kFollowers) {
        SCOPED_TRACE(c.type);
        GameObject& hpBar = game.world.CreateObject("bar");
        Behaviour& f = c.add(*this, {4, 0});
        if (c.showsBar) TypeRegistry::instance().find(c.type)->findField("bar")->set(f, FieldValue{&hpBar});
        game.frame(kFrame);
        // Hidden again after a first frame, so a follower that showed its bar just once at the
        // start would fail. For kinds without a bar the object is not connected and must stay
        // hidden.
        hpBar.SetActive(false);
        game.frame(kFrame);
        EXPECT_EQ(hpBar.activeSelf(), c.showsBar);
    }
}

TEST_F(FollowerTest, WithNoReachItLandsOnThePlayerAndKeepsWalkingThere) {
    for (const FollowerCase& c : kFollowers) {
        SCOPED_TRACE(c.type);
        Behaviour& f = c.add(*this, {1, 0.5f});
        setField(f, c.type, "speed", 4);
        // The start is about 1.12 units away and a step is 1, so the second frame would overshoot
        // if the step were not cut short at the player. In the third the distance is 0, which is
        // not less than a reach of 0, so it still walks.
        game.frames(3, kFrame);
        EXPECT_EQ(f.gameObject().position(), (Vec2{0, 0}));
        EXPECT_EQ(takeTriggers(animatorOf(f)), "walk");
        game.world.Destroy(&f.gameObject());
    }
}

TEST_F(FollowerTest, FacesThePlayerAfterItsStepWithUnitScale) {
    struct Case {
        float x;
        Vec2 scale;
    };
    // Straight above the player it keeps its drawn facing.
    const Case cases[] = {{-3, {-1, 1}}, {3, {1, 1}}, {0, {1, 1}}};
    for (const FollowerCase& c : kFollowers) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.type) + " at x " + std::to_string(k.x));
            // A step of 0.25 from 3 units to the side cannot cross the player, so the side it
            // starts on decides the facing.
            Behaviour& f = c.add(*this, {k.x, 5});
            setField(f, c.type, "speed", 1);
            game.frame(kFrame);
            EXPECT_EQ(f.gameObject().localScale(), k.scale);
            game.world.Destroy(&f.gameObject());
        }
    }
}

TEST_F(FollowerTest, WithoutAPlayerItStandsStill) {
    // The player is removed and a frame run before the follower exists, so it has no player to
    // find when it starts.
    game.world.Destroy(&player);
    game.frame(kFrame);
    auto& f = addEnemy<EnemyFollow>({4, 0});
    f.speed = 2;
    game.frame(kFrame);
    EXPECT_EQ(f.gameObject().position(), (Vec2{4, 0}));
    EXPECT_EQ(takeTriggers(animatorOf(f)), "");
}

// ---- distance keepers ----

struct KeeperCase {
    const char* type;
    Behaviour& (*add)(MovementTest&, Vec2);
    bool faces;
};

const KeeperCase kKeepers[] = {
    {"alienFollow", MovementTest::add<alienFollow>, true},
    {"saucerFollow", MovementTest::add<saucerFollow>, true},
    {"butterflyFollow", MovementTest::add<butterflyFollow>, false},
};

TEST_F(DistanceKeeperTest, ClosesInOutsideItsRingAndBacksAwayInside) {
    struct Case {
        Vec2 from;
        Vec2 to;
    };
    // Speed 2 gives steps of 0.5 and the ring lies at 5: from 3 it backs off to 3.5, from 6 it
    // closes in to 5.5.
    const Case cases[] = {
        {{3, 0}, {3.5f, 0}},  // inside the ring: straight away from the player
        {{6, 0}, {5.5f, 0}},  // outside: straight towards him
        {{5, 0}, {4.5f, 0}},  // on the ring counts as outside
        {{0, 0}, {0, 0}},     // on the player's point there is no way to go
        {{-3, 0}, {-3.5f, 0}},
    };
    for (const KeeperCase& c : kKeepers) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.type) + " from x " + std::to_string(k.from.x));
            Behaviour& f = c.add(*this, k.from);
            setField(f, c.type, "speed", 2);
            setField(f, c.type, "maxdistance", 5);
            game.frame(kFrame);
            EXPECT_EQ(f.gameObject().position(), k.to);
            // Taken from the starting side, as no step here crosses the player. At x 0 it is the
            // unmirrored scale.
            const Vec2 faced = k.from.x < 0 ? Vec2{-1, 1} : Vec2{1, 1};
            EXPECT_EQ(f.gameObject().localScale(), c.faces ? faced : Vec2(0.5f, 2));
            EXPECT_EQ(takeTriggers(animatorOf(f)), "");
            game.world.Destroy(&f.gameObject());
        }
    }
}

TEST_F(DistanceKeeperTest, SettlesOnItsRing) {
    auto& f = addEnemy<alienFollow>({0, 9});
    f.speed = 2;
    f.maxdistance = 5;
    // The first 8 frames bring it from 9 to 5. On the ring it still steps in, to 4.5, and then
    // back out to 5, so it swings by one step, which is the tolerance below.
    game.frames(40, kFrame);
    EXPECT_NEAR(f.gameObject().position().y, 5, 0.5f);
}

// ---- boss imp ----

TEST_F(MovementTest, TheBossImpStopsForGoodOnceStrictlyInsideItsStoppingDistance) {
    auto& boss = addEnemy<Bossimp>({6, 0});
    boss.speed = 4;
    boss.stoppingDistance = 4;
    game.frame(kFrame);
    EXPECT_EQ(boss.gameObject().position(), (Vec2{5, 0}));
    game.frame(kFrame);  // 5 > 4: on to 4
    EXPECT_EQ(boss.gameObject().position(), (Vec2{4, 0}));
    game.frame(kFrame);  // exactly at its distance: nothing happens
    EXPECT_EQ(boss.speed, 4);
    // Placed inside by hand, because at exactly 4 the boss neither walks on nor stops for good.
    boss.gameObject().setPosition({3.5f, 0});
    game.frame(kFrame);
    EXPECT_EQ(boss.speed, 0);
    // The player is now 23.5 units away, far outside the stopping distance, yet the boss stays:
    // its speed was set to 0 and is not restored.
    player.setPosition({-20, 0});
    game.frames(4, kFrame);
    EXPECT_EQ(boss.gameObject().position(), (Vec2{3.5f, 0}));
    // The scale it was created with is unchanged, so the boss does not turn to the player.
    EXPECT_EQ(boss.gameObject().localScale(), (Vec2{0.5f, 2}));
}

TEST_F(MovementTest, ABossImpWithNoStoppingDistanceRestsOnThePlayer) {
    auto& boss = addEnemy<Bossimp>({3, 4});
    boss.speed = 10;
    // From (3, 4) the distance is 5 and a step is 2.5, so two frames reach the player and two more
    // check that it rests there. Its speed stays 10, since a distance of 0 is not less than 0.
    game.frames(4, kFrame);
    EXPECT_EQ(boss.gameObject().position(), (Vec2{0, 0}));
    EXPECT_EQ(boss.speed, 10);
    // The test did not set this field; the boss found the player itself.
    EXPECT_EQ(boss.player.get(), &player);
}

TEST_F(MovementTest, TheGunFaceTurnsToThePlayersSide) {
    const std::pair<float, Vec2> cases[] = {{-2, {-1, 1}}, {2, {1, 1}}, {0, {1, 1}}};
    for (auto [x, scale] : cases) {
        SCOPED_TRACE(x);
        auto& gun = addEnemy<gunFace>({x, 3});
        game.frame(kFrame);
        EXPECT_EQ(gun.gameObject().localScale(), scale);
        // The gun face turns without moving, and straight above the player it takes the unmirrored
        // scale.
        EXPECT_EQ(gun.gameObject().position(), (Vec2{x, 3}));
        game.world.Destroy(&gun.gameObject());
    }
}

}  // namespace
}  // namespace pb
