// The cost of one fixed physics step for a crowd of moving bodies (enemies, allies, shots).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb {
namespace {

// `count` dynamic circles on a grid with room between them, each drifting its own way, so the step
// pays for integration, the broad phase and copying poses back rather than for piles of contacts.
void populate(World& world, int count) {
    const int side = 1 + int(std::sqrt(double(count)));
    world.beginConstruction();
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.CreateObject("mover");
        o.setPosition({float(i % side) * 2, float(i / side) * 2});
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.setVelocity({float(i % 7) - 3, float(i % 5) - 2});
        auto& c = o.AddComponent<Collider2D>();
        c.shape = ColliderShape::Circle;
        c.radius = 0.4f;
    }
    world.endConstruction();
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    World world;
    CollisionLayers layers;
    PhysicsWorld physics(world, layers);
    populate(world, int(state.range(0)));
    physics.fixedStep(Time::kFixedDeltaTime);
    for (auto _ : state) physics.fixedStep(Time::kFixedDeltaTime);
    state.counters["bodies"] = double(physics.bodyCount());
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
