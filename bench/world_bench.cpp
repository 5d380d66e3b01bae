// World costs that grow with the number of objects: tag queries and template copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "world_fixtures.h"

#include "engine/audio/headless_audio.h"
#include "engine/core/world.h"
#include "engine/host/game_host.h"
#include "game/game_types.h"

namespace pb {
namespace {

using bench::populate;
using bench::SmallEnemyTemplate;

void BM_CountWithTag(benchmark::State& state) {
    World world;
    populate(world, int(state.range(0)));
    TagId enemy = world.tags().add("Enemy");
    for (auto _ : state) benchmark::DoNotOptimize(world.CountWithTag(enemy));
}
BENCHMARK(BM_CountWithTag)->Arg(1000)->Arg(10000);

void BM_FindGameObjectsWithTag(benchmark::State& state) {
    World world;
    populate(world, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(world.FindGameObjectsWithTag("Enemy"));
    state.counters["found"] = double(world.CountWithTag("Enemy"));
}
BENCHMARK(BM_FindGameObjectsWithTag)->Arg(1000)->Arg(10000);

// Each iteration makes `range(1)` copies of `tmpl`, destroys them and runs the frame that removes
// them; one round beforehand warms the template, so "allocs/copy" counts what a warm spawn costs.
// The closing table's row is filled by the side-by-side bench of spawn_bench.cpp.
void churnCopies(benchmark::State& state, World& world, const ObjectTemplate& tmpl) {
    std::vector<GameObject*> copies(size_t(state.range(1)));
    auto round = [&] {
        for (size_t i = 0; i < copies.size(); ++i) copies[i] = &world.Instantiate(tmpl, {float(i), 50}, 0.0f);
        for (auto* c : copies) world.Destroy(c);
        world.step(1.0f / 60);
    };
    round();
    const uint64_t allocationsBefore = bench::allocationsSoFar();
    for (auto _ : state) round();
    const double made = double(state.iterations()) * double(copies.size());
    state.counters["allocs/copy"] = double(bench::allocationsSoFar() - allocationsBefore) / made;
    state.SetItemsProcessed(int64_t(made));
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
    World world;
    populate(world, int(state.range(0)));
    SmallEnemyTemplate tmpl;
    churnCopies(state, world, tmpl);
}
BENCHMARK(BM_InstantiateAndDestroy)->Args({1000, 100})->Args({5000, 16})->Args({10000, 100});

// Copies of a template read from content (a projectile with a body, a trigger and a hit source),
// in a world that already holds `range(0)` objects.
void BM_InstantiateAndDestroyContentTemplate(benchmark::State& state) {
    registerGameTypes(PB_SOURCE_DIR "/content");
    GameHost host({PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>(""));
    World& world = host.world();
    populate(world, int(state.range(0)));
    ContentErrors errors;
    Prefab bullet = host.templates().prefab("shots/bullet", errors);
    if (!bullet) {
        state.SkipWithError("the fixture template did not load");
        return;
    }
    churnCopies(state, world, *bullet.tmpl);
}
BENCHMARK(BM_InstantiateAndDestroyContentTemplate)->Args({1000, 100})->Args({5000, 16})->Args({10000, 100});

}  // namespace
}  // namespace pb
