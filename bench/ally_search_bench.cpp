// The per-frame cost of every ally's search for its nearest enemy: through the shared grid, which is
// built once a frame and then asked once per ally, and through the scan of every enemy that each
// ally did on its own (the tag lookup copied into a list, then every entry measured). Each frame step
// is in the timing of both; with no behaviours in the world it costs next to nothing.
#include <benchmark/benchmark.h>

#include <limits>
#include <random>
#include <vector>

#include "engine/core/nearest_tagged.h"
#include "engine/core/world.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLevelHalfSize = 60;  // a level 120 units across, crowded more as enemies grow

struct Battlefield {
    World world;
    TagId enemy = 0;
    std::vector<Vec2> allies;

    Battlefield(int allyCount, int enemyCount) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-kLevelHalfSize, kLevelHalfSize);
        enemy = world.tags().add("Enemy");
        for (int i = 0; i < enemyCount; ++i) {
            GameObject& e = world.CreateObject("enemy");
            e.setPosition({place(random), place(random)});
            e.setTag(enemy);
            // Untagged scenery and other hostile kinds share the level.
            world.CreateObject("scenery").setPosition({place(random), place(random)});
            if (i % 10 == 0) world.CreateObject("clown").setTag("Clown");
        }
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
        for (int enemies : {100, 1000, 5000}) b->Args({allies, enemies});
    b->Unit(benchmark::kMicrosecond);
}

void BM_AllySearchWithGrid(benchmark::State& state) {
    Battlefield field(int(state.range(0)), int(state.range(1)));
    auto index = NearestTagged::shared(field.world);
    for (const Vec2& ally : field.allies)
        if (index->nearest(field.enemy, ally) != scanAsEachAllyDid(field.world, ally))
            state.SkipWithError("the grid and the scan disagree");
    for (auto _ : state) {
        // A new frame: the grid is built again at the first search, as in play.
        field.world.step(kFrame);
        for (const Vec2& ally : field.allies) benchmark::DoNotOptimize(index->nearest(field.enemy, ally));
    }
}
BENCHMARK(BM_AllySearchWithGrid)->Apply(setArgs);

// The searches alone, within one frame: the part that grows with the allies and follows what is
// near each of them. The difference from the above is the frame's build.
void BM_AllySearchWithGridBuilt(benchmark::State& state) {
    Battlefield field(int(state.range(0)), int(state.range(1)));
    auto index = NearestTagged::shared(field.world);
    index->nearest(field.enemy, {});
    for (auto _ : state)
        for (const Vec2& ally : field.allies) benchmark::DoNotOptimize(index->nearest(field.enemy, ally));
}
BENCHMARK(BM_AllySearchWithGridBuilt)->Apply(setArgs);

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
