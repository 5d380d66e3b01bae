// The cost of a whole frame of the first level, headless, while the pilot fights in it: every
// component, the physics, the UI and the pilot's own look at the scene.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "alloc_counter.h"
#include "level_run.h"
#include "table.h"

namespace pb {
namespace {

using bench::kFrame;
using bench::LevelRun;
using bench::livingEnemies;

// Measures frames of the level after `warmUpSeconds` of play, with the pilot at the controls all
// along or nobody. The frames counted are warm ones, as pb_alloc_check counts them.
void measureLevelOne(benchmark::State& state, int warmUpSeconds, bool piloted) {
    LevelRun run;
    if (!run.loaded()) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    if (piloted) run.frontend.driver = &run.pilot;
    for (int i = 0; i < warmUpSeconds * 60; ++i) run.frontend.frame(kFrame);
    const uint64_t allocationsBefore = bench::allocationsSoFar();
    for (auto _ : state) run.frontend.frame(kFrame);
    const double allocations =
        double(bench::allocationsSoFar() - allocationsBefore) / double(state.iterations());
    state.counters["allocs/frame"] = allocations;
    bench::recordFigure(piloted ? "level1.allocations.piloted" : "level1.allocations.unpiloted", allocations);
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

// Ten seconds of the pilot's fight from its sixteenth second on, before it wins: shots, hits, deaths.
void BM_LevelOneFrameFighting(benchmark::State& state) {
    measureLevelOne(state, 16, true);
}
BENCHMARK(BM_LevelOneFrameFighting)->Unit(benchmark::kMicrosecond)->Iterations(600);

std::string perFrame(const bench::Figures& f, const char* name) {
    auto it = f.find(name);
    if (it == f.end()) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", it->second);
    return text;
}

const bool kAllocationRow =
    bench::readsRow("allocations", [](const bench::Figures& f) -> std::optional<std::string> {
        if (!f.count("level1.allocations.piloted") && !f.count("level1.allocations.unpiloted"))
            return std::nullopt;
        return perFrame(f, "level1.allocations.piloted") + " with the pilot (fighting), " +
               perFrame(f, "level1.allocations.unpiloted") + " without (full level)";
    });

}  // namespace
}  // namespace pb
