// The cost of a whole frame of the first level, headless, while the pilot fights in it: every
// component, the physics, the UI and the pilot's own look at the scene.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "level_run.h"

namespace pb {
namespace {

using bench::kFrame;
using bench::LevelRun;
using bench::livingEnemies;

// Measures frames of the level after `standStillSeconds` of nobody playing, with the pilot at the
// controls from then on or not.
void measureLevelOne(benchmark::State& state, int standStillSeconds, bool piloted) {
    LevelRun run;
    if (!run.loaded()) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    for (int i = 0; i < standStillSeconds * 60; ++i) run.frontend.frame(kFrame);
    if (piloted) run.frontend.driver = &run.pilot;
    const uint64_t allocationsBefore = bench::allocationsSoFar();
    for (auto _ : state) run.frontend.frame(kFrame);
    state.counters["allocs/frame"] =
        double(bench::allocationsSoFar() - allocationsBefore) / double(state.iterations());
    const World& world = run.host.world();
    state.counters["enemies"] = double(livingEnemies(world));
    state.counters["packs"] = double(world.CountWithTag("powerPacks"));
    state.counters["objects"] = double(world.objectCount());
}

// The level at its fullest: nobody fights back for half a minute, so every spawner is at its cap,
// every pack stands and the enemies crowd the player.
void BM_LevelOneFrameFull(benchmark::State& state) {
    measureLevelOne(state, 30, false);
}
BENCHMARK(BM_LevelOneFrameFull)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The first ten seconds of the pilot's fight, from the level's first frame: shots, hits, deaths.
void BM_LevelOneFrameFighting(benchmark::State& state) {
    measureLevelOne(state, 0, true);
}
BENCHMARK(BM_LevelOneFrameFighting)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace pb
