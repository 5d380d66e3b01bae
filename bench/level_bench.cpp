// The cost of a whole frame of the first level, headless, while the pilot fights in it: every
// component, the physics, the UI and the pilot's own look at the scene.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/frontend.h"
#include "engine/game_host.h"
#include "game/game_types.h"
#include "game/pilot/pilot.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;

int livingEnemies(const World& world) {
    int n = 0;
    for (const char* tag : {"Enemy", "Clown", "bigImp", "bossImp"}) n += world.CountWithTag(tag);
    return n;
}

// Plays `warmUpSeconds` first so the spawners have filled the level, then measures frame by frame.
void BM_LevelOneFrame(benchmark::State& state) {
    Log::init({}, false);
    registerGameTypes();
    resetGameStatics();
    GameHost host({PB_SOURCE_DIR "/content", 7, {}}, std::make_unique<HeadlessAudio>(""));
    if (!host.ok() || !host.scenes().loadFirst(1).empty()) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    Frontend frontend(host);
    Pilot pilot(7);
    frontend.driver = &pilot;
    int warmUpFrames = int(state.range(0)) * 60;
    int busiest = 0;
    for (int i = 0; i < warmUpFrames; ++i) {
        frontend.frame(kFrame);
        busiest = std::max(busiest, livingEnemies(host.world()));
    }
    for (auto _ : state) frontend.frame(kFrame);
    state.counters["enemies"] = double(livingEnemies(host.world()));
    state.counters["busiestWarmUp"] = double(busiest);
    state.counters["objects"] = double(host.world().objectCount());
    host.shutdown();
    resetGameStatics();
}
BENCHMARK(BM_LevelOneFrame)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace pb
