// An hour of the pilot's fight on the first level against power packs that cannot be destroyed, so
// the spawners never stop: the memory it holds once the first ten minutes have filled the bounded
// records (the headless audio's) must stay where it is.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <limits>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/combat/enemy_receivers.h"
#include "game/game_types.h"
#include "game/pilot/pilot.h"

namespace pb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerMinute = 60 * 60;

// Resident memory in KiB, as the system counts it.
double residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1024;
}

void BM_LongFightMemory(benchmark::State& state) {
    Log::init({}, false);
    registerGameTypes(PB_SOURCE_DIR "/content");
    resetGameStatics();
    auto audio = std::make_unique<HeadlessAudio>(PB_SOUND_DIR);
    HeadlessAudio* record = audio.get();
    GameHost host{{PB_SOURCE_DIR "/content", 7, {}}, std::move(audio)};
    if (!host.ok() || !host.scenes().loadFirst(1).empty()) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    Frontend frontend{host};
    Pilot pilot{7};
    frontend.driver = &pilot;
    frontend.frame(kFrame);
    for (GameObject* pack : host.world().FindGameObjectsWithTag("powerPacks"))
        if (auto* damage = pack->GetComponent<SpawnPointDamage>())
            damage->health = std::numeric_limits<int>::max();
    const int minutes = int(state.range(0));
    // Memory after ten minutes, half way through what is left, and at the end: a leak grows in both
    // halves alike, the allocator's warming up only in the first.
    double settled = 0, halfway = 0;
    for (auto _ : state) {
        for (int minute = 1; minute <= minutes; ++minute) {
            for (int i = 0; i < kFramesPerMinute; ++i) frontend.frame(kFrame);
            if (minute == 10) settled = residentKiB();
            if (minute == 10 + (minutes - 10) / 2) halfway = residentKiB();
        }
    }
    state.counters["rss_after_10_min_KiB"] = settled;
    state.counters["rss_growth_first_half_KiB"] = halfway - settled;
    state.counters["rss_growth_second_half_KiB"] = residentKiB() - halfway;
    state.counters["objects"] = double(host.world().objectCount());
    state.counters["plays_kept"] = double(record->plays().size());
    host.shutdown();
    resetGameStatics();
}
BENCHMARK(BM_LongFightMemory)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pb
