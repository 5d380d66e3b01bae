/*
 * Steps small scenes by hand and checks which enter and exit reports reach which objects.
 * Recorders attached to the objects append one line per report to a log that the whole test
 * shares. A test builds its scene, runs some frames and then matches the log. The log grows until
 * it is taken or cleared, so tests with several stages empty it between them. Matches within one
 * contact are unordered, because no test fixes which side is told first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "physics/physics_test_world.h"

namespace pb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using ContactReportsTest = PhysicsTest;

// Both ends are clamped to the vector, so a short log gives a short or empty slice and a readable
// mismatch. With 4 entries, from 2 and count 2 give entries 2 and 3.
std::vector<std::string> slice(const std::vector<std::string>& v, size_t from, size_t count) {
    if (from >= v.size()) return {};
    return {v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(std::min(v.size(), from + count))};
}

TEST_F(ContactReportsTest, PassingThroughATriggerGivesOneEnterAndOneLeaveToBothSides) {
    zoneAt({0, 0});
    // 60 frames of 0.02 s at speed 5 cover 6 units, so the ship ends at 4, clear of the zone's
    // edge at 0.5.
    shipAt({-2, 0}, {5, 0});
    frames(60);
    ASSERT_EQ(log.size(), 4u) << testing::PrintToString(log);
    EXPECT_THAT(slice(log, 0, 2), UnorderedElementsAre("ship enter zone", "zone enter ship"));
    EXPECT_THAT(slice(log, 2, 2), UnorderedElementsAre("ship exit zone", "zone exit ship"));
}

TEST_F(ContactReportsTest, SolidCollidersReportCollisionsNotTriggers) {
    GameObject& wall = object("wall", {1, 0});
    addCollider(wall, {ColliderShape::Box, {0.5f, 4}, 0, false});
    record(wall);
    GameObject& ship = shipAt({-1, 0}, {4, 0});
    // The wall's near face is at 0.75 and the ship's radius is 0.25, so they meet with the ship at
    // 0.5. That is 1.5 units at 0.08 a frame, about 19 of the 30 frames.
    frames(30);
    EXPECT_THAT(log, UnorderedElementsAre("ship hit wall", "wall hit ship"));
    EXPECT_LT(ship.position().x, 1);
    log.clear();
    ship.GetComponent<Rigidbody2D>()->setVelocity({-4, 0});
    frames(10);
    EXPECT_THAT(log, UnorderedElementsAre("ship unhit wall", "wall unhit ship"));
}

TEST_F(ContactReportsTest, ChildColliderReportsToItsOwnObjectAndOnlyToEnabledBehaviours) {
    GameObject& player = object("player", {-2, 0});
    addBody(player);
    addCollider(player);
    record(player);
    // The weapon sits at world x 1, on the target, while the player's own circle stays at -2. A
    // report naming the player would therefore have gone to the wrong object.
    GameObject& weapon = object("weapon", {1, 0}, &player);
    addCollider(weapon, {ColliderShape::Circle, {}, 0.5f, true});
    record(weapon);
    GameObject& target = object("target", {1, 0});
    addCollider(target, {ColliderShape::Box, {1, 1}, 0, false});
    record(target);
    // A second recorder on the same object, switched off: if it were called too, "target enter
    // weapon" would appear twice.
    record(target).setEnabled(false);

    frames(1);
    EXPECT_THAT(log, UnorderedElementsAre("weapon enter target", "target enter weapon"));
}

TEST_F(ContactReportsTest, DestroyingTheOtherInsideEnterIsSafeAndTheSurvivorHearsOneLeave) {
    zoneAt({0, 0});
    GameObject& ship = shipAt({-1, 0}, {5, 0});
    ship.GetComponent<ContactRecorder>()->onEnter = [this](Collider2D& other) {
        world.Destroy(&other.gameObject());
    };
    frames(40);
    EXPECT_THAT(log, UnorderedElementsAre("ship enter zone", "zone enter ship", "ship exit zone"));
    EXPECT_EQ(world.Find("zone"), nullptr);
}

TEST_F(ContactReportsTest, BodyCreatedInsideAHandlerIsMadeAtOnceAndReportsNextStep) {
    zoneAt({0, 0});
    GameObject& ship = shipAt({-1, 0}, {5, 0});
    GameObject* spark = nullptr;
    ship.GetComponent<ContactRecorder>()->onEnter = [&](Collider2D&) {
        if (spark) return;
        spark = &shipAt({0, 0}, {}, "spark");
        // Box2D cannot create bodies while its world is locked in a step, so this holds only if
        // handlers run outside that lock.
        EXPECT_NE(spark->GetComponent<Rigidbody2D>()->body(), nullptr);
    };
    frames(20);
    ASSERT_NE(spark, nullptr);
    EXPECT_THAT(log, testing::Contains("spark enter zone"));
    EXPECT_THAT(log, testing::Contains("zone enter spark"));
}

TEST_F(ContactReportsTest, RemovingAnObjectInsideATriggerTellsOnlyTheSurvivor) {
    for (const char* dies : {"ship", "zone"}) {
        SCOPED_TRACE(dies);
        GameObject& zone = zoneAt({0, 0});
        GameObject& ship = shipAt({0, 0});
        frames(1);
        ASSERT_EQ(takeLog().size(), 2u);
        const bool shipDies = std::string(dies) == "ship";
        world.Destroy(shipDies ? &ship : &zone);
        frames(1);
        EXPECT_THAT(takeLog(), ElementsAre(shipDies ? "zone exit ship" : "ship exit zone"));
        frames(3);
        EXPECT_THAT(log, IsEmpty());
        // Both rounds share one world, so the survivor goes too before the next round. It has no
        // contact left to end, hence the silence.
        world.Destroy(shipDies ? &zone : &ship);
        frames(1);
        EXPECT_THAT(takeLog(), IsEmpty());
    }
}

TEST_F(ContactReportsTest, DeactivatingEndsTheContactAfterTheNextStepAndReactivatingRestartsIt) {
    zoneAt({0, 0});
    GameObject& ship = shipAt({0, 0});
    GameObject& weapon = object("weapon", {0, 0}, &ship);
    addCollider(weapon, {ColliderShape::Circle, {}, 0.1f, true});
    record(weapon);
    frames(1);
    // Two pairs with two sides each. The ship and its weapon overlap as well, but they share a
    // body, and Box2D makes no contacts within one body.
    EXPECT_EQ(takeLog().size(), 4u);

    weapon.SetActive(false);
    frames(1);
    EXPECT_THAT(takeLog(), ElementsAre("zone exit weapon"));
    ship.SetActive(false);
    EXPECT_THAT(log, IsEmpty());
    frames(1);
    EXPECT_THAT(takeLog(), ElementsAre("zone exit ship"));

    ship.SetActive(true);
    weapon.SetActive(true);
    frames(1);
    EXPECT_THAT(takeLog(), UnorderedElementsAre("ship enter zone", "zone enter ship", "weapon enter zone",
                                                "zone enter weapon"));
}

TEST_F(ContactReportsTest, ReshapingOrMovingWhileInsideIsNotANewEntry) {
    zoneAt({0, 0});
    GameObject& ship = shipAt({0, 0});
    GameObject& weapon = object("weapon", {0.1f, 0}, &ship);
    addCollider(weapon, {ColliderShape::Circle, {}, 0.1f, true});
    frames(1);
    takeLog();
    ship.setLocalScale({-1.5f, 1.5f});
    // Under the ship's scale this offset becomes (-0.3, 0.15), so the weapon ends at (-0.2, 0.15)
    // and stays inside the zone.
    weapon.setLocalPosition({0.2f, 0.1f});
    ship.setPosition({0.1f, 0});
    frames(3);
    EXPECT_THAT(log, IsEmpty());
    // The shapes were rebuilt: both circles grew with the ship's scale.
    std::vector<float> radii;
    for (b2Fixture* f = ship.GetComponent<Rigidbody2D>()->body()->GetFixtureList(); f; f = f->GetNext())
        radii.push_back(f->GetShape()->m_radius);
    EXPECT_THAT(radii,
                UnorderedElementsAre(testing::FloatNear(0.375f, 1e-5), testing::FloatNear(0.15f, 1e-5)));
}

TEST_F(ContactReportsTest, TriggerMovedByCodeOntoABodyAtRestReports) {
    GameObject& zone = zoneAt({5, 0});
    shipAt({0, 0});
    // Two seconds at rest is longer than the half second after which Box2D may put a still body to
    // sleep, so the zone's move has to be noticed even then.
    frames(100);
    zone.setPosition({0, 0});
    frames(1);
    EXPECT_THAT(log, UnorderedElementsAre("ship enter zone", "zone enter ship"));
}

TEST_F(ContactReportsTest, LayersThatDoNotTouchGetNoReports) {
    const int player = layers.add("Player");
    const int shot = layers.add("PlayerShot");
    layers.setTouches(player, shot, false);
    struct Case {
        int shipLayer, zoneLayer;
        size_t reports;
    };
    const Case cases[] = {{player, shot, 0}, {shot, shot, 4}, {player, 0, 4}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(layers.name(c.shipLayer) + " through " + layers.name(c.zoneLayer));
        world.beginConstruction();
        GameObject& zone = zoneAt({0, y});
        GameObject& ship = shipAt({-2, y}, {5, 0});
        zone.setLayer(c.zoneLayer);
        ship.setLayer(c.shipLayer);
        world.endConstruction();
        frames(60);
        EXPECT_EQ(takeLog().size(), c.reports);
        // Earlier pairs stay in the world, so each new pair gets its own row.
        y += 10;
    }
}

}  // namespace
}  // namespace pb::test
