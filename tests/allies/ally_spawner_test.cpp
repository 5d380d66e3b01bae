/*
 * Checks that each summon operation spawns its own template at the spawn point, turned like the
 * point and pushed along its up direction. The fixture places the point and hands it to the
 * spawner; a test then fills template fields, summons, and looks for objects named "ally". The
 * table test calls operations by their registered names, the others call the methods directly.
 */
#include <gtest/gtest.h>

#include "allies/ally_world.h"
#include "engine/core/registry.h"
#include "game/allies/ally_spawner.h"

namespace pb {
namespace {

class AllySpawnerTest : public testing::Test {
protected:
    AllySpawnerTest() {
        point.setPosition({2, 1});
        point.setRotation(90);  // up is -x
        spawner.allyspawnPoint = point;
    }
    void summon(const char* operation) {
        TypeRegistry::instance().find("allySpawner")->findOperation(operation)->call(spawner, {});
    }
    Vec2 velocityOf(const GameObject& ally) const { return ally.GetComponent<Rigidbody2D>()->velocity(); }

    // Must stay above the two references below: members are initialised in this order, and both
    // are created in its world.
    test::AllyWorld game;
    test::BodyTemplate allyTemplate{"ally"};  // a body of mass 2
    GameObject& point = game.world.CreateObject("allySpawnPoint");
    allySpawner& spawner = game.world.CreateObject("spawner").AddComponent<allySpawner>();
};

struct SummonCase {
    const char* operation;
    // A pointer to member, so the loop can fill one field and empty the rest.
    Prefab allySpawner::*field;
};

const SummonCase kSummons[] = {
    {"bclown", &allySpawner::Bclown},
    {"cclown", &allySpawner::Cclown},
    {"Gassy", &allySpawner::gassy},
    {"Imp", &allySpawner::imp},
    {"Roller", &allySpawner::roller},
    {"Speed", &allySpawner::speed},
    {"Spiny", &allySpawner::spiny},
    {"Wizard", &allySpawner::wizard},
    {"followwizard", &allySpawner::Followwizard},
    {"Dual", &allySpawner::dual},  // sold by no shop, bound to a button
};

TEST_F(AllySpawnerTest, EachOperationSummonsItsOwnTemplateTurnedLikeThePointAndLaunchedAlongItsUp) {
    for (const SummonCase& c : kSummons) {
        SCOPED_TRACE(c.operation);
        // With the other fields empty, an operation that read the wrong one would spawn nothing
        // and fail the count.
        for (const SummonCase& other : kSummons) spawner.*other.field = Prefab{};
        spawner.*c.field = Prefab{&allyTemplate};
        spawner.allyForce = 3;
        summon(c.operation);
        ASSERT_EQ(game.countNamed("ally"), 1u);
        GameObject& ally = *game.world.Find("ally");
        EXPECT_EQ(ally.position(), (Vec2{2, 1}));
        EXPECT_EQ(ally.rotation(), 90);
        // An impulse of 3 along -x on a mass of 2.
        EXPECT_NEAR(velocityOf(ally).x, -1.5f, 1e-5f);
        EXPECT_NEAR(velocityOf(ally).y, 0, 1e-5f);
        game.world.Destroy(&ally);
        // Lets the destroyed ally go, as the next case finds its ally by name and expects exactly
        // one.
        game.frame();
    }
}

// No frame runs between the calls, so both allies are still exactly where they were spawned.
TEST_F(AllySpawnerTest, EveryCallSummonsOneMoreOnTheSameSpot) {
    spawner.imp = Prefab{&allyTemplate};
    spawner.Imp();
    spawner.Imp();
    ASSERT_EQ(game.countNamed("ally"), 2u);
    for (const auto& o : game.world.objects()) {
        if (o->name() == "ally") {
            EXPECT_EQ(o->position(), (Vec2{2, 1}));
        }
    }
}

TEST_F(AllySpawnerTest, WithNoForceTheAllyStartsAtRest) {
    spawner.spiny = Prefab{&allyTemplate};
    spawner.allyForce = 0;
    spawner.Spiny();
    EXPECT_EQ(velocityOf(*game.world.Find("ally")), (Vec2{0, 0}));
}

TEST_F(AllySpawnerTest, AMissingPieceEndsTheSummonAtItsStep) {
    const size_t before = game.world.objectCount();
    spawner.Wizard();  // no template
    EXPECT_EQ(game.world.objectCount(), before);

    // A template without a body: the spawn happens and only the push is left out.
    test::NamedTemplate bodiless{"ally"};
    spawner.wizard = Prefab{&bodiless};
    spawner.Wizard();
    EXPECT_EQ(game.countNamed("ally"), 1u) << "spawned, only not pushed";

    spawner.allyspawnPoint = nullptr;
    spawner.Wizard();
    // Still the one ally from the call before; without a spawn point nothing is added.
    EXPECT_EQ(game.countNamed("ally"), 1u);
}

}  // namespace
}  // namespace pb
