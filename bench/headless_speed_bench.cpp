// How much faster than real time the game runs headless with the pilot at the controls, level by
// level: what bounds the pilot's balance runs and the end-to-end tests, which play whole levels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "level_run.h"
#include "table.h"

namespace pb {
namespace {

using bench::kFrame;
using bench::LevelRun;

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 12;
constexpr int kPlayedSeconds = 120;

std::string figureName(int level) {
    return "headless.speed.level" + std::to_string(level);
}

// 120 s of game time at fixed 1/60 s frames, the level's loading left out; the figure is game
// seconds per wall second. Whatever the pilot does once the level is over (it stays on the end
// panel) is counted too, as it is in a headless run of the game.
void BM_HeadlessSpeed(benchmark::State& state) {
    const int level = int(state.range(0));
    LevelRun run;
    if (!run.loaded(level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    run.frontend.driver = &run.pilot;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPlayedSeconds * 60; ++i) run.frontend.frame(kFrame);
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wallSeconds);
    }
    const double speed = kPlayedSeconds / wallSeconds;
    state.counters["x_real_time"] = speed;
    state.counters["objects_at_end"] = double(run.host.world().objectCount());
    state.counters["enemies_at_end"] = double(bench::livingEnemies(run.host.world()));
    bench::recordFigure(figureName(level), speed);
}
BENCHMARK(BM_HeadlessSpeed)
    ->DenseRange(kFirstLevel, kLastLevel)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

const bool kHeadlessSpeedRow =
    bench::readsRow("headlessSpeed", [](const bench::Figures& f) -> std::optional<std::string> {
        std::string levels;
        std::optional<double> lowest;
        int slowest = 0;
        for (int level = kFirstLevel; level <= kLastLevel; ++level) {
            auto it = f.find(figureName(level));
            if (it == f.end()) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%s%d %.0fx", levels.empty() ? "" : ", ", level, it->second);
            levels += text;
            if (!lowest || it->second < *lowest) {
                lowest = it->second;
                slowest = level;
            }
        }
        if (!lowest) return std::nullopt;
        char text[64];
        std::snprintf(text, sizeof text, "lowest %.0fx (level %d); per level: ", *lowest, slowest);
        return text + levels;
    });

}  // namespace
}  // namespace pb
