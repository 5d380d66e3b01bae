// The frame cost of a swarm of enemies chasing the player through their rigid bodies, with a
// hundred player shots flying through it: the chasers' steps, the physics, the shots' contacts with
// the receivers, and the shots' scheduled ends and replacements.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/combat/projectiles.h"
#include "game/combat/simple_receivers.h"
#include "game/enemies/physics_chasers.h"
#include "game/game_types.h"
#include "game/player/default_controller.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kShots = 100;

struct Swarm {
    CollisionLayers layers;
    World world;
    PhysicsWorld physics{world, layers};
    int player = 0, enemyLayer = 0, shotLayer = 0;

    Swarm() {
        player = layers.add("Player");
        enemyLayer = layers.add("Enemy");
        shotLayer = layers.add("PlayerShot");
        layers.setTouches(shotLayer, shotLayer, false);
        layers.setTouches(shotLayer, player, false);
    }

    void populate(int enemies) {
        world.beginConstruction();
        GameObject& hero = world.CreateObject("defaultCharacter");
        hero.setLayer(player);
        hero.AddComponent<Rigidbody2D>().freezeRotation = true;
        hero.AddComponent<Collider2D>().radius = 0.4f;
        hero.AddComponent<defaultController>().moveSpeed = 5;
        // A ring of rings around the player, so the swarm closes in from every side.
        for (int i = 0; i < enemies; ++i) {
            float angle = float(i) * 2.39996f;
            float radius = 6 + 0.35f * std::sqrt(float(i));
            GameObject& e = world.CreateObject("imp");
            e.setLayer(enemyLayer);
            e.setPosition({radius * std::cos(angle), radius * std::sin(angle)});
            e.AddComponent<Rigidbody2D>().freezeRotation = true;
            auto& c = e.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = 0.35f;
            e.AddComponent<enemy>();
            e.AddComponent<enemydamage>().health = 1 << 30;  // the swarm lives through the run
        }
        world.endConstruction();
    }

    // Shots end after their lifetime; new ones keep a hundred in the air, fanned round the player.
    void topUpShots() {
        int flying = int(world.FindObjectsOfType<generalBullet>().size());
        if (flying >= kShots) return;
        world.beginConstruction();
        for (int i = flying; i < kShots; ++i) {
            GameObject& s = world.CreateObject("shot");
            s.setLayer(shotLayer);
            auto& body = s.AddComponent<Rigidbody2D>();
            body.bullet = true;
            auto& c = s.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = 0.15f;
            c.isTrigger = true;
            auto& shot = s.AddComponent<generalBullet>();
            shot.lifeTime = 1.5f;
            shot.damage = 1;
            float angle = float(i) * 0.0628f;
            body.setVelocity({12 * std::cos(angle), 12 * std::sin(angle)});
        }
        world.endConstruction();
    }
};

void BM_ChasingSwarmFrame(benchmark::State& state) {
    registerGameTypes();
    resetGameStatics();
    Swarm swarm;
    swarm.populate(int(state.range(0)));
    for (int i = 0; i < 120; ++i) {  // let the swarm close in and the shots fill the air
        swarm.topUpShots();
        swarm.world.step(kFrame);
    }
    for (auto _ : state) {
        swarm.topUpShots();
        swarm.world.step(kFrame);
    }
    state.counters["bodies"] = double(swarm.physics.bodyCount());
    swarm.world.clear();
    resetGameStatics();
}
BENCHMARK(BM_ChasingSwarmFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
