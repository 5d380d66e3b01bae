// The per-frame cost of every ally's search for its nearest enemy: through the shared index, which
// asks the physics broad-phase, and through the scan of every enemy that each ally did on its own
// (the tag lookup copied into a list, then every entry measured). Each frame step is in the timing
// of both: the enemies stand still on static bodies, so the physics step costs little.
#include <benchmark/benchmark.h>

#include <limits>
#include <random>
#include <vector>

#include "engine/core/nearest_tagged.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLevelHalfSize = 60;  // a level 120 units across, crowded more as enemies grow

struct Battlefield {
    CollisionLayers layers;
    World world;
    PhysicsWorld physics{world, layers};
    TagId enemy = 0;
    std::vector<Vec2> allies;

    Battlefield(int allyCount, int enemyCount) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-kLevelHalfSize, kLevelHalfSize);
        enemy = world.tags().add("Enemy");
        world.beginConstruction();
        for (int i = 0; i < enemyCount; ++i) {
            GameObject& e = world.CreateObject("enemy");
            e.setPosition({place(random), place(random)});
            e.setTag(enemy);
            e.AddComponent<Rigidbody2D>().bodyType = BodyType::Static;
            auto& c = e.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = 0.25f;
            // Untagged scenery and other hostile kinds share the level.
            world.CreateObject("scenery").setPosition({place(random), place(random)});
            if (i % 10 == 0) world.CreateObject("clown").setTag("Clown");
        }
        world.endConstruction();
        for (int i = 0; i < allyCount; ++i) allies.push_back({place(random), place(random)});
    }
};

GameObject* scanAsEachAllyDid(const World& world, Vec2 from) {
    const std::vector<GameObject*> multipleEnemies = world.FindGameObjectsWithTag("Enemy");
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* o : multipleEnemies) {
        const float d = distance(from, o->position());
        if (d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

void setArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"allies", "enemies"});
    for (int allies : {10, 100})
        for (int enemies : {100, 1000, 5000, 20000}) b->Args({allies, enemies});
    b->Unit(benchmark::kMicrosecond);
}

void BM_AllySearchWithIndex(benchmark::State& state) {
    Battlefield field(int(state.range(0)), int(state.range(1)));
    auto index = NearestTagged::shared(field.world);
    for (const Vec2& ally : field.allies)
        if (index->nearest(field.enemy, ally) != scanAsEachAllyDid(field.world, ally))
            state.SkipWithError("the index and the scan disagree");
    for (auto _ : state) {
        field.world.step(kFrame);
        for (const Vec2& ally : field.allies) benchmark::DoNotOptimize(index->nearest(field.enemy, ally));
    }
}
BENCHMARK(BM_AllySearchWithIndex)->Apply(setArgs);

// The searches alone, within one frame: the part that grows with the allies and follows what is
// near each of them.
void BM_AllySearchWithIndexInAFrame(benchmark::State& state) {
    Battlefield field(int(state.range(0)), int(state.range(1)));
    auto index = NearestTagged::shared(field.world);
    index->nearest(field.enemy, {});
    for (auto _ : state)
        for (const Vec2& ally : field.allies) benchmark::DoNotOptimize(index->nearest(field.enemy, ally));
}
BENCHMARK(BM_AllySearchWithIndexInAFrame)->Apply(setArgs);

void BM_AllySearchByScan(benchmark::State& state) {
    Battlefield field(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        field.world.step(kFrame);
        for (const Vec2& ally : field.allies) benchmark::DoNotOptimize(scanAsEachAllyDid(field.world, ally));
    }
}
BENCHMARK(BM_AllySearchByScan)->Apply(setArgs);

}  // namespace
}  // namespace pb
