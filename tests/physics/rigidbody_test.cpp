/*
 * Checks that a Rigidbody2D, its GameObject and the Box2D body behind them agree after impulses,
 * moves made from code, changes of colliders or parents, and loading from content. The tests build
 * objects with the helpers of PhysicsTest, advance time with frames(), one fixed step of 0.02 s
 * each, and compare the result with hand arithmetic or look directly into the b2Body. Several
 * checks sit on purpose between a change and the next step, because some changes reach the body at
 * once and others wait for the step. Fixture pointers must be fetched again after a change that
 * rebuilds the collider.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "physics/physics_test_world.h"

namespace pb::test {
namespace {

using RigidbodyTest = PhysicsTest;

// The first fixture's shape on a body, as (centre, half size or radius) for the checks below.
b2Vec2 shapeCentre(const b2Fixture* f) {
    // Both results are in the body's own coordinates, so for a child's collider this is its offset
    // from the body and not a place in the world.
    if (f->GetType() == b2Shape::e_circle) return static_cast<const b2CircleShape*>(f->GetShape())->m_p;
    return static_cast<const b2PolygonShape*>(f->GetShape())->m_centroid;
}
float shapeHalfWidth(const b2Fixture* f) {
    if (f->GetType() == b2Shape::e_circle) return f->GetShape()->m_radius;
    const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
    // Relies on the corner order of b2PolygonShape::SetAsBox, where corners 0 and 1 are the ends
    // of the bottom edge. For a box turned against its body this would give only the edge's extent
    // along x.
    return (box->m_vertices[1].x - box->m_vertices[0].x) / 2;
}

TEST_F(RigidbodyTest, ImpulseMovesTheBodyAndTheObjectFollows) {
    GameObject& ship = object("ship", {1, 2});
    Rigidbody2D& rb = addBody(ship, BodyType::Dynamic, 2);
    addCollider(ship);
    // An impulse of 4 on a mass of 2 changes the speed by 2, and it does so at once, before any
    // step.
    rb.AddImpulse({4, 0});
    EXPECT_FLOAT_EQ(rb.velocity().x, 2);
    frames(10);
    // Ten steps of 0.02 s at speed 2 cover 0.4, so the ship ends at x = 1.4.
    EXPECT_NEAR(ship.position().x, 1 + 2 * 10 * kStep, 1e-4);
    EXPECT_FLOAT_EQ(ship.position().y, 2);
}

TEST_F(RigidbodyTest, MassIsWhatWasAskedWhateverTheShapes) {
    struct Case {
        const char* name;
        std::vector<ColliderShapeDesc> colliders;
        float mass;
    };
    // The shapes have areas far from the masses asked for: the wide box covers 3 and is to weigh
    // 2.5, the circle of radius 2 covers about 12.6 and is to weigh 0.5. A mass worked out from
    // area would fail.
    const Case cases[] = {
        {"no collider", {}, 3},
        {"wide box", {{ColliderShape::Box, {3, 1}, 0, false}}, 2.5f},
        {"big circle", {{ColliderShape::Circle, {}, 2, false}}, 0.5f},
        {"solid and trigger",
         {{ColliderShape::Box, {1, 1}, 0, false}, {ColliderShape::Circle, {}, 3, true}},
         4},
    };
    for (const Case& c : cases) {
        GameObject& o = object(c.name, {});
        Rigidbody2D& rb = addBody(o, BodyType::Dynamic, c.mass);
        // The colliders come after the body, so the mass asked for has to be put back each time a
        // fixture is added.
        for (const ColliderShapeDesc& shapeDesc : c.colliders) addCollider(o, shapeDesc);
        EXPECT_FLOAT_EQ(rb.getMass(), c.mass) << c.name;
        // An impulse as large as the mass must give speed 1, which proves that the solver uses the
        // mass that getMass reports.
        rb.AddImpulse({c.mass, 0});
        EXPECT_FLOAT_EQ(rb.velocity().x, 1) << c.name;
    }
}

TEST_F(RigidbodyTest, MassStaysWhatWasAskedWhenAChildsColliderGoes) {
    GameObject& cart = object("cart", {});
    Rigidbody2D& rb = addBody(cart, BodyType::Dynamic, 2);
    addCollider(cart, {ColliderShape::Box, {2, 1}, 0, false});
    // The load has no body of its own, so its collider becomes a second fixture on the cart's
    // body.
    GameObject& load = object("load", {0.5f, 0}, &cart);
    addCollider(load, {ColliderShape::Circle, {}, 1, false});
    EXPECT_FLOAT_EQ(rb.getMass(), 2);
    world.Destroy(&load);
    frames(1);
    EXPECT_FLOAT_EQ(rb.getMass(), 2);
    // With the load gone the cart's own box is the one fixture left on the body.
    EXPECT_EQ(rb.body()->GetFixtureList()->GetNext(), nullptr);
    rb.AddImpulse({2, 0});
    EXPECT_FLOAT_EQ(rb.velocity().x, 1);
}

// Enough bodies go at once for the physics world to close the gaps they leave in its list; those
// left, made before and after, still carry their objects along.
TEST_F(RigidbodyTest, ObjectsFollowTheirBodiesAfterManyOthersWent) {
    std::vector<GameObject*> doomed;
    GameObject& first = shipAt({0, 0}, {1, 0}, "first");
    // The circles have radius 0.25, stand 1 apart and rise at the same speed, so they touch
    // neither each other nor the two ships that are kept.
    for (int i = 0; i < 200; ++i) doomed.push_back(&shipAt({float(i), 10}, {0, 1}, "doomed"));
    GameObject& last = shipAt({0, -10}, {0, -1}, "last");
    frames(1);
    for (GameObject* o : doomed) world.Destroy(o);
    frames(1);
    GameObject& later = shipAt({5, -5}, {-1, 0}, "later");
    frames(10);
    // The first and last ships have moved for 1 + 1 + 10 = 12 steps, which is 0.24 at speed 1; the
    // one made later has moved for 10, which is 0.2.
    EXPECT_NEAR(first.position().x, 12 * kStep, 1e-4);
    EXPECT_NEAR(last.position().y, -10 - 12 * kStep, 1e-4);
    EXPECT_NEAR(later.position().x, 5 - 10 * kStep, 1e-4);
    EXPECT_EQ(physics.bodyCount(), 3u);
}

TEST_F(RigidbodyTest, SettingThePositionFromCodeMovesTheBody) {
    GameObject& ship = object("ship", {});
    Rigidbody2D& rb = addBody(ship);
    addCollider(ship);
    frames(1);
    ship.setPosition({5, -3});
    ship.setRotation(90);
    // Read before any step: a move this long is a jump and reaches the body at once. Angles are
    // degrees on the object and radians on the body, so 90 becomes pi / 2.
    EXPECT_FLOAT_EQ(rb.body()->GetPosition().x, 5);
    EXPECT_FLOAT_EQ(rb.body()->GetPosition().y, -3);
    EXPECT_NEAR(rb.body()->GetAngle(), b2_pi / 2, 1e-6);
    // The steps must not write the body's earlier place back over the one set from code.
    frames(3);
    EXPECT_NEAR(ship.position().x, 5, 1e-5);
    EXPECT_NEAR(ship.position().y, -3, 1e-5);
    EXPECT_NEAR(ship.rotation(), 90, 1e-3);
}

// A dynamic body walked a short way by code goes there through the solver at the next step, so
// it stops at what stands in its way instead of being put inside it; a jump places it at once, and
// wins over a walk set earlier in the frame.
TEST_F(RigidbodyTest, AShortMoveFromCodeIsWalkedByTheSolverAndALongOneJumps) {
    GameObject& wall = object("wall", {1, 0});
    // The box is 1 wide and centred at x = 1, so its near face is at 0.5. A ship of radius 0.25
    // can bring its centre to 0.25 and no further.
    addCollider(wall, {ColliderShape::Box, {1, 4}});
    GameObject& ship = object("ship", {});
    Rigidbody2D& rb = addBody(ship);
    addCollider(ship);
    frames(1);

    // At 0.45 the ship would stand 0.2 deep in the wall. The move is short enough to be walked, so
    // the body is still at 0 until the step.
    ship.setPosition({0.45f, 0});
    EXPECT_EQ(rb.body()->GetPosition().x, 0) << "a walk waits for the step";
    frames(1);
    EXPECT_LE(ship.position().x, 0.25f + b2_linearSlop) << "it stops at the wall's face";
    // The lower bound shows that the ship did walk up to the wall, rather than having the move
    // refused.
    EXPECT_GT(ship.position().x, 0.2f);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-5) << "the walk leaves the velocity as it was";

    // The first call sets a short walk and the second a jump. If the walk outlived the jump, the
    // next step would pull the ship back towards 0.1.
    ship.setPosition({0.1f, 0});
    ship.setPosition({-4, 2});
    EXPECT_EQ(rb.body()->GetPosition(), b2Vec2(-4, 2));
    frames(1);
    EXPECT_NEAR(ship.position().x, -4, 1e-5);
    EXPECT_NEAR(ship.position().y, 2, 1e-5);
}

// Until the step the body stands behind its walked object, yet a search of the broad-phase at the
// object's new place finds it.
TEST_F(RigidbodyTest, AWalkedObjectIsFoundWhereItStandsBeforeTheStep) {
    GameObject& ship = object("ship", {});
    addBody(ship);
    addCollider(ship, {ColliderShape::Circle, {}, 0.1f});
    frames(1);
    // A move of exactly this length still counts as a walk, so it leaves the body as far behind
    // its object as a walk can.
    ship.setPosition({PhysicsWorld::kLongestWalk, 0});
    struct Finds final : BroadPhase::Visitor {
        bool ship = false;
        // The flag stays set once the ship has been found, so other objects reported after it
        // cannot clear it.
        void found(GameObject& o) override { ship = ship || o.name() == "ship"; }
    } finds;
    const Vec2 at = ship.position();
    physics.query(at - Vec2{0.01f, 0.01f}, at + Vec2{0.01f, 0.01f}, finds);
    EXPECT_TRUE(finds.ship);
}

TEST_F(RigidbodyTest, KinematicKeepsItsSpeedAndStaticStaysPut) {
    GameObject& mover = object("mover", {});
    Rigidbody2D& kinematic = addBody(mover, BodyType::Kinematic, 5);
    addCollider(mover);
    kinematic.setVelocity({1, 0});
    // An impulse changes nothing on a kinematic body; over the 50 steps, one second in all, the
    // mover covers 1 at the speed set for it.
    kinematic.AddImpulse({100, 0});
    GameObject& post = object("post", {3, 0});
    Rigidbody2D& still = addBody(post, BodyType::Static);
    addCollider(post);
    still.setVelocity({1, 0});

    frames(50);
    EXPECT_NEAR(mover.position().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(kinematic.velocity().x, 1);
    EXPECT_EQ(post.position(), (Vec2{3, 0}));
    // Box2D gives mass to dynamic bodies alone, so the 5 asked for reads back as 0.
    EXPECT_EQ(kinematic.getMass(), 0);
    EXPECT_EQ(still.getMass(), 0);
}

TEST_F(RigidbodyTest, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    GameObject& door = object("door", {});
    Rigidbody2D& rb = addBody(door, BodyType::Kinematic);
    addCollider(door);
    GameObject& crate = object("crate", {0, -5});
    Rigidbody2D& pushed = addBody(crate);
    // Drag would eat into the crate's speed during an ordinary step. The speed must still read 4
    // afterwards, so the step that carries out the move may not leave its mark on the velocity.
    pushed.linearDrag = 3;
    addCollider(crate);
    frames(1);
    rb.MovePosition({1.5f, 1});
    pushed.setVelocity({0, 4});
    // The speed of 4 would lift the crate by 0.08 in this step, yet it must land at y = -5: the
    // move replaces the step's ordinary motion.
    pushed.MovePosition({-1, -5});
    frames(1);
    EXPECT_NEAR(door.position().x, 1.5f, 1e-4);
    EXPECT_NEAR(door.position().y, 1, 1e-4);
    EXPECT_EQ(rb.velocity(), (Vec2{}));
    EXPECT_NEAR(crate.position().x, -1, 1e-4);
    EXPECT_NEAR(crate.position().y, -5, 1e-4);
    EXPECT_FLOAT_EQ(pushed.velocity().y, 4);
}

TEST_F(RigidbodyTest, ContentFieldsChooseTypeAndShapeAndNameTheObjectWhenUnknown) {
    const ComponentTypeInfo* bodyInfo = TypeRegistry::instance().find("Rigidbody2D");
    const ComponentTypeInfo* colliderInfo = TypeRegistry::instance().find("Collider2D");
    ASSERT_TRUE(bodyInfo && colliderInfo);
    struct Case {
        std::string type, shape;
        b2BodyType expectedType;
        b2Shape::Type expectedShape;
        const char* error;
    };
    // An unknown word does not stop the object from being made. The type falls back to dynamic and
    // the shape to a box, and the log names both the word and the object.
    const Case cases[] = {
        {"kinematic", "circle", b2_kinematicBody, b2Shape::e_circle, nullptr},
        {"static", "box", b2_staticBody, b2Shape::e_polygon, nullptr},
        {"floaty", "box", b2_dynamicBody, b2Shape::e_polygon, "unknown type \"floaty\""},
        {"dynamic", "hexagon", b2_dynamicBody, b2Shape::e_polygon, "unknown shape \"hexagon\""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message from an earlier one cannot satisfy the checks
        // below.
        Log::clearTail();
        const std::string name = "loaded " + c.type + " " + c.shape;
        // The fields are set after the components are added, so both have to happen inside one
        // batch: the body and fixture are made from the final values when it ends.
        world.beginConstruction();
        GameObject& o = world.CreateObject(name);
        bodyInfo->findField("type")->set(bodyInfo->add(o), FieldValue{c.type});
        colliderInfo->findField("shape")->set(colliderInfo->add(o), FieldValue{c.shape});
        world.endConstruction();
        b2Body* body = o.GetComponent<Rigidbody2D>()->body();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), c.expectedType) << name;
        ASSERT_NE(body->GetFixtureList(), nullptr) << name;
        EXPECT_EQ(body->GetFixtureList()->GetType(), c.expectedShape) << name;
        if (c.error) {
            EXPECT_TRUE(Log::tailContains(c.error)) << name;
            EXPECT_TRUE(Log::tailContains("'" + name + "'")) << name;
        }
    }
}

TEST_F(RigidbodyTest, ChildColliderRidesTheNearestBodyAboveWhicheverCameFirst) {
    // The weapon's collider exists before the player has a body: it starts on a static body of its own.
    GameObject& player = object("player", {1, 0});
    GameObject& weapon = object("weapon", {3, 0}, &player);
    Collider2D& blade = addCollider(weapon, {ColliderShape::Box, {1, 0.5f}, 0, true});
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(blade.attachedRigidbody(), nullptr);

    Rigidbody2D& rb = addBody(player);
    // The count stays at 1 because the blade's static body goes when its collider moves over to
    // the player's new body.
    EXPECT_EQ(physics.bodyCount(), 1u);
    EXPECT_EQ(blade.attachedRigidbody(), &rb);
    const b2Fixture* f = rb.body()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // The blade stands at x = 3 and the player at 1, so the offset on the body is 2; a width of 1
    // gives the half width of 0.5.
    EXPECT_NEAR(shapeCentre(f).x, 2, 1e-5);
    EXPECT_NEAR(shapeHalfWidth(f), 0.5f, 1e-5);

    // Scaling the player doubles the blade and its distance; the fixture is rebuilt before the step.
    player.setLocalScale({2, 2});
    frames(1);
    // The rebuild destroyed the fixture that f pointed to, so it has to be fetched again from the
    // body.
    f = rb.body()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(shapeCentre(f).x, 4, 1e-4);
    EXPECT_NEAR(shapeHalfWidth(f), 1, 1e-4);

    // The weapon moves with the player's body.
    rb.setVelocity({1, 0});
    // Fifty steps make one second, which takes the player from 1 to 2 and the weapon, 4 ahead of
    // it at double scale, to 6.
    frames(50);
    EXPECT_NEAR(weapon.position().x, player.position().x + 4, 1e-4);
    EXPECT_NEAR(player.position().x, 2, 1e-3);
}

TEST_F(RigidbodyTest, WithoutAPhysicsWorldBodiesKeepTheirVelocityAndNothingBreaks) {
    // A second world with no PhysicsWorld attached, unlike the fixture's own, so neither component
    // has a body or fixture to work on.
    World plain;
    plain.beginConstruction();
    GameObject& o = plain.CreateObject("loner");
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.mass = 2;
    o.AddComponent<Collider2D>();
    GameObject& child = plain.CreateObject("child", &o);
    child.AddComponent<Collider2D>().isTrigger = true;
    plain.endConstruction();

    rb.setVelocity({1, 2});
    rb.AddImpulse({2, 0});
    // The impulse still obeys the mass: 1 + 2 / 2 = 2 along x, with y untouched.
    EXPECT_EQ(rb.velocity(), (Vec2{2, 2}));
    EXPECT_EQ(rb.body(), nullptr);
    o.setPosition({4, 4});
    child.SetActive(false);
    plain.step(kStep);
    EXPECT_EQ(o.position(), (Vec2{4, 4}));
    // Destroying the parent takes the child with it, so after the step no object is left.
    plain.Destroy(&o);
    plain.step(kStep);
    EXPECT_EQ(plain.objectCount(), 0u);
}

}  // namespace
}  // namespace pb::test
