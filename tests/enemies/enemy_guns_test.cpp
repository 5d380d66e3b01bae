/*
 * Fires the enemy guns in a small test world and checks their shots, sounds, camera shake and rate
 * of fire. A gun is built by its type name through the type registry, which also sets its fields
 * and calls its shoot operation, so one table drives the same checks over all the kinds. Time is
 * set by hand on the world's clock, which lets the rate tests pick exact moments. The last test
 * uses a real physics world instead of calling the trigger handler itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include "enemies/enemy_world.h"
#include "engine/core/registry.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_guns.h"

namespace pb {
namespace {

class EnemyGunTest : public testing::Test {
protected:
    // A gun whose fire point stands at (2, 1) turned a quarter left, so it fires along -x.
    Behaviour& addGun(const char* type) {
        GameObject& muzzle = game.world.CreateObject("muzzle");
        muzzle.setPosition({2, 1});
        // A quarter turn takes the up axis from (0, 1) to (-1, 0), which is why the shots below
        // have a negative x velocity.
        muzzle.setRotation(90);
        GameObject& o = game.world.CreateObject("gun");
        o.AddComponent<Collider2D>().isTrigger = true;
        const ComponentTypeInfo& info = *TypeRegistry::instance().find(type);
        Component& gun = info.add(o);
        info.findField("firePoint")->set(gun, FieldValue{&muzzle});
        info.findField("bulletPrefab")->set(gun, FieldValue{Prefab{&shotTemplate}});
        // The registry returns a plain Component; the cast holds because the types passed in here
        // are Behaviours.
        return static_cast<Behaviour&>(gun);
    }
    void at(double seconds) { game.world.time().time = seconds; }
    size_t shots() const { return game.countNamed("shot"); }
    void removeShots() {
        for (const auto& o : game.world.objects())
            if (o->name() == "shot") game.world.Destroy(o.get());
    }

    test::EnemyWorld game;
    test::BodyTemplate shotTemplate{"shot"};
    GameObject& player = game.addPlayer({5, 5});
};

// What one kind of gun is expected to do; shake holds the amplitude and then the time, and is
// empty for a gun that leaves the camera still.
struct GunCase {
    const char* type;
    bool firesOnEntry;
    std::vector<std::string> sounds;  // the clips played: the effect "laser1" plays "Laser1"
    std::optional<std::pair<float, float>> shake;
};

const GunCase kGuns[] = {
    {"alienGun", true, {"Laser1"}, std::nullopt},
    {"robotgunTrigger", true, {"Laser1", "explosion"}, std::pair{3.0f, 0.1f}},
    {"gassygunTrigger", true, {"explosion"}, std::nullopt},
    {"speedAttack", true, {"laser2"}, std::nullopt},
    {"gassyWeapon", false, {}, std::nullopt},
};

void shoot(Behaviour& gun) {
    const ComponentTypeInfo& info = *TypeRegistry::instance().find(gun.typeId());
    info.findOperation("shoot")->call(gun, {});
}

TEST_F(EnemyGunTest, AShotLeavesTheFirePointAlongItsUpAxisWithTheGunsSoundsAndShake) {
    for (const GunCase& c : kGuns) {
        SCOPED_TRACE(c.type);
        Behaviour& gun = addGun(c.type);
        // The shake is shared by the whole table, so it is zeroed before a gun fires; otherwise a
        // gun without one would show what the gun before it left.
        cameraShake::Instance()->ShakeCamera(0, 0);
        game.audio.clearPlays();
        at(1);
        shoot(gun);
        ASSERT_EQ(shots(), 1u);
        GameObject& shot = *game.world.Find("shot");
        EXPECT_EQ(shot.position(), (Vec2{2, 1}));
        EXPECT_EQ(shot.rotation(), 90);
        // An impulse of 20 on a body of mass 2.
        EXPECT_NEAR(shot.GetComponent<Rigidbody2D>()->velocity().x, -10, 1e-4f);
        EXPECT_NEAR(shot.GetComponent<Rigidbody2D>()->velocity().y, 0, 1e-4f);
        EXPECT_EQ(game.sounds(), c.sounds);
        EXPECT_EQ(game.amplitude(), c.shake ? c.shake->first : 0);
        EXPECT_FLOAT_EQ(game.shakeTimer(), c.shake ? c.shake->second : 0);
        removeShots();
        // The gun goes along with its shots, so the next kind starts with a count of zero.
        game.world.Destroy(&gun.gameObject());
        game.frame();
    }
}

TEST_F(EnemyGunTest, OnlyThePlayerWalkingInPullsATriggerGunsTrigger) {
    for (const GunCase& c : kGuns) {
        SCOPED_TRACE(c.type);
        Behaviour& gun = addGun(c.type);
        at(10);
        GameObject& ally = game.addAlly();
        gun.OnTriggerEnter2D(game.colliderOf(ally));
        // Neither an ally nor a wall may fire the gun, and as no shot has been fired yet, the rate
        // of fire cannot be what holds it back.
        gun.OnTriggerEnter2D(game.colliderOf(game.addTarget("wall")));
        EXPECT_EQ(shots(), 0u);
        gun.OnTriggerEnter2D(game.colliderOf(player));
        EXPECT_EQ(shots(), c.firesOnEntry ? 1u : 0u);
        removeShots();
        game.world.Destroy(&gun.gameObject());
        game.frame();
    }
}

TEST_F(EnemyGunTest, FiresAtMostOncePerFireRateAndNotAtTheExactEndOfIt) {
    struct Entry {
        double time;
        bool fires;
    };
    // With the default rate of 0.5 s; the interval runs from the last shot that was fired.
    const Entry entries[] = {{1.0, true}, {1.4, false}, {1.5, false}, {1.6, true}, {2.0, false}, {2.2, true}};
    Behaviour& gun = addGun("robotgunTrigger");
    size_t fired = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.time);
        at(e.time);
        gun.OnTriggerEnter2D(game.colliderOf(player));
        fired += e.fires;
        // The shots are left in the world, so this is a running total.
        EXPECT_EQ(shots(), fired);
    }
    EXPECT_EQ(game.audio.countOf("Laser1"), fired);
}

TEST_F(EnemyGunTest, ARateFromTheSceneSetsTheInterval) {
    Behaviour& gun = addGun("alienGun");
    TypeRegistry::instance().find("alienGun")->findField("fireRate")->set(gun, FieldValue{2.0f});
    // With a rate of 2 s, 2.5 comes 1.5 s after the first shot and is refused, and 3.25 comes 2.25
    // s after it and fires. The default rate would allow all three.
    for (double t : {1.0, 2.5, 3.25}) {
        at(t);
        gun.OnTriggerEnter2D(game.colliderOf(player));
    }
    EXPECT_EQ(shots(), 2u);
}

TEST_F(EnemyGunTest, ThePlayerStandingInsideIsFiredAtOnce) {
    CollisionLayers layers;
    PhysicsWorld physics{game.world, layers};
    game.world.beginConstruction();
    GameObject& hero = game.addPlayer({0, 0});
    hero.AddComponent<Rigidbody2D>();
    Behaviour& gun = addGun("speedAttack");
    gun.gameObject().GetComponent<Collider2D>()->size = {4, 4};
    game.world.endConstruction();
    // 60 frames of 0.02 s make 1.2 s, more than twice the default rate, so a gun that fired again
    // while the player stayed inside would show more than one shot.
    game.frames(60, 0.02f);
    EXPECT_EQ(shots(), 1u);
    // The physics world is a local and ends before the fixture's world, so the objects are removed
    // while it still exists.
    game.world.clear();
}

}  // namespace
}  // namespace pb
