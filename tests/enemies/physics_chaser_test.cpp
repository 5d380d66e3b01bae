/*
 * Runs the same tests on enemy and clownMotion, which chase by setting the velocity of their
 * Rigidbody2D. The fixture puts a hero in the world, each test adds a chaser at a chosen offset,
 * steps a frame and reads back velocity and scale. Only the closing-in test adds a PhysicsWorld;
 * in the others the chaser is moved by hand.
 */
#include <gtest/gtest.h>

#include "enemies/enemy_world.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/physics_chasers.h"
#include "game/player/default_controller.h"

namespace pb {
namespace {

// The chasers find the player by his controller, not by his tag.
template <class C>
class PhysicsChaserTest : public testing::Test {
protected:
    PhysicsChaserTest() { hero.AddComponent<defaultController>(); }

    C& addChaser(Vec2 position) {
        GameObject& o = game.world.CreateObject("chaser");
        o.setPosition(position);
        // Uneven and not 1, so a flip that lost the size or touched y would show.
        o.setLocalScale({1.5f, 0.5f});
        o.AddComponent<Rigidbody2D>();
        C& c = o.AddComponent<C>();
        // Deliberately not the 2 that the chaser is expected to put in its place.
        c.moveSpeed = 7;
        return c;
    }
    static Vec2 velocityOf(const C& c) {
        // The object's type depends on C, so the template keyword is required for this call to
        // parse.
        return c.gameObject().template GetComponent<Rigidbody2D>()->velocity();
    }

    test::EnemyWorld game;
    // Must stay below game, whose world creates it, because members are initialised in declaration
    // order.
    GameObject& hero = game.world.CreateObject("hero");
};

using ChaserKinds = testing::Types<enemy, clownMotion>;
// The fixture is a dependent base in these tests, hence the this-> before its members.
TYPED_TEST_SUITE(PhysicsChaserTest, ChaserKinds);

TYPED_TEST(PhysicsChaserTest, ChasesAtTwoUnitsPerSecondWhateverTheSceneSet) {
    TypeParam& c = this->addChaser({3, 4});
    this->game.frame(0.02f);
    EXPECT_EQ(c.moveSpeed, 2);
    // From (3, 4) to the hero at the origin is 5 units, so the direction is (-0.6, -0.8), and at
    // speed 2 the velocity is (-1.2, -1.6).
    const Vec2 v = this->velocityOf(c);
    EXPECT_NEAR(v.x, -1.2f, 1e-5f);
    EXPECT_NEAR(v.y, -1.6f, 1e-5f);

    c.gameObject().setPosition({0, 0});  // on the player: no direction at all
    this->game.frame(0.02f);
    EXPECT_EQ(this->velocityOf(c), (Vec2{0, 0}));
}

TYPED_TEST(PhysicsChaserTest, FacesTheWayItsVelocityRunsAndKeepsItsScaleWhenStill) {
    TypeParam& c = this->addChaser({3, 4});
    GameObject& me = c.gameObject();
    this->game.frame(0.02f);
    // Moving left makes x negative and leaves its size and y as they were.
    EXPECT_EQ(me.localScale(), (Vec2{-1.5f, 0.5f}));

    me.setPosition({-3, 4});  // left of the player: back to the scale it was placed with
    this->game.frame(0.02f);
    EXPECT_EQ(me.localScale(), (Vec2{1.5f, 0.5f}));

    me.setPosition({0, 4});  // straight above: no x velocity, whatever scale it has stays
    me.setLocalScale({-1.5f, 0.5f});
    this->game.frame(0.02f);
    EXPECT_EQ(this->velocityOf(c).x, 0);
    EXPECT_EQ(me.localScale(), (Vec2{-1.5f, 0.5f}));
}

TYPED_TEST(PhysicsChaserTest, ClosesInOnThePlayerInThePhysicsWorld) {
    CollisionLayers layers;
    PhysicsWorld physics{this->game.world, layers};
    TypeParam& c = this->addChaser({4, 0});
    this->game.frames(50, 0.02f);
    // 50 frames of 0.02 s are one second, so at 2 units per second x falls from 4 to 2. The
    // tolerance is about one frame of travel, 0.04.
    EXPECT_NEAR(c.gameObject().position().x, 2, 0.05f);
    EXPECT_NEAR(c.gameObject().position().y, 0, 1e-4f);
    this->game.world.clear();
}

TYPED_TEST(PhysicsChaserTest, WithoutAPlayerItLeavesItsBodyAlone) {
    this->game.world.Destroy(&this->hero);
    // Destruction completes within a frame, so this one runs before the chaser is added.
    this->game.frame(0.02f);
    TypeParam& c = this->addChaser({3, 4});
    c.gameObject().template GetComponent<Rigidbody2D>()->setVelocity({0.5f, 0});
    this->game.frame(0.02f);
    // Neither zeroed nor redirected: without a target the chaser writes no velocity and does not
    // turn.
    EXPECT_EQ(this->velocityOf(c), (Vec2{0.5f, 0}));
    EXPECT_EQ(c.gameObject().localScale(), (Vec2{1.5f, 0.5f}));
}

}  // namespace
}  // namespace pb
