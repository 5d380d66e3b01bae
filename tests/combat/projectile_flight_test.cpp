/*
 * Fires real shots through PhysicsWorld at enemies placed at x = 2, 4 and 6, so contacts come from
 * movement and not from direct calls. The fixture builds the row and the fire method launches a
 * shot to the right at 10 units per second, or 0.2 units per 0.02 s frame. The tests then compare
 * the health left along the row: a bullet ends at the first enemy, a generalBullet goes through
 * them all.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/combat/projectiles.h"

namespace pb {
namespace {

// Shots flown by the physics world into a row of three enemies, with contacts reported as in play.
class ProjectileFlightTest : public testing::Test {
protected:
    void SetUp() override {
        for (float x : {2.0f, 4.0f, 6.0f}) {
            game.world.beginConstruction();
            GameObject& enemy = game.world.CreateObject("enemy");
            enemy.setPosition({x, 0});
            enemy.AddComponent<Collider2D>();
            enemy.AddComponent<enemydamage>();
            game.world.endConstruction();
            enemies.push_back(&enemy);
        }
    }

    template <class P>
    Ref<GameObject> fire() {
        game.world.beginConstruction();
        GameObject& shot = game.world.CreateObject("shot");
        auto& body = shot.AddComponent<Rigidbody2D>();
        body.bullet = true;
        auto& collider = shot.AddComponent<Collider2D>();
        collider.shape = ColliderShape::Circle;
        collider.radius = 0.1f;
        // A trigger reports the overlap without being blocked by the enemy, which lets a
        // generalBullet keep its speed through the row.
        collider.isTrigger = true;
        auto& projectile = shot.AddComponent<P>();
        projectile.lifeTime = 2;
        projectile.hitEffect = game.effect();
        game.world.endConstruction();
        body.setVelocity({10, 0});
        // Handed back as a Ref because the shot may be destroyed during the frames that follow.
        return shot;
    }

    std::vector<int> healths() const {
        std::vector<int> h;
        for (GameObject* enemy : enemies) h.push_back(enemy->GetComponent<enemydamage>()->health);
        return h;
    }

    test::CombatWorld game;
    CollisionLayers layers;
    // Declared after the world and layers it is built from; members are constructed in this order
    // and destroyed in reverse.
    PhysicsWorld physics{game.world, layers};
    // Plain pointers are enough here: one hit of 30 leaves an enemy at 70, so none of them is
    // destroyed during a test.
    std::vector<GameObject*> enemies;
};

TEST_F(ProjectileFlightTest, ABulletStopsInTheFirstEnemy) {
    Ref<GameObject> shot = fire<bullet>();
    // 20 frames cover 4 units, the distance to the second enemy, so a bullet that failed to stop
    // would get that far.
    game.frames(20, 0.02f);
    EXPECT_EQ(healths(), (std::vector<int>{70, 100, 100}));
    EXPECT_FALSE(shot);
    EXPECT_EQ(game.countNamed("effect"), 1u);
}

TEST_F(ProjectileFlightTest, AGeneralBulletPassesThroughTheRow) {
    Ref<GameObject> shot = fire<generalBullet>();
    // 30 frames cover 6 units, enough for the third enemy, yet end soon enough for the first 0.5 s
    // effect to be counted.
    game.frames(30, 0.02f);
    EXPECT_EQ(healths(), (std::vector<int>{70, 70, 70}));
    EXPECT_TRUE(shot);
    EXPECT_EQ(game.countNamed("effect"), 3u);
    // 105 frames in all make 2.1 s, just past the lifetime of 2 s.
    game.frames(75, 0.02f);
    EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace pb
