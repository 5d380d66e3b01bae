// The level select's first frame: each card reads its level's scene to say what wins it, so opening
// the screen costs a read of every level.
#include <benchmark/benchmark.h>

#include "level_run.h"

namespace pb {
namespace {

void BM_LevelSelectFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench::LevelRun run;
        const int index = run.host.scenes().buildList().indexOf("level_select");
        if (!run.loaded(index)) {
            state.SkipWithError("the level select did not load");
            return;
        }
        run.frontend.frame(bench::kFrame);
    }
}
BENCHMARK(BM_LevelSelectFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A menu that reads no level, to set the level select against.
void BM_MainMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench::LevelRun run;
        if (!run.loaded(run.host.scenes().buildList().indexOf("main_menu"))) {
            state.SkipWithError("the main menu did not load");
            return;
        }
        run.frontend.frame(bench::kFrame);
    }
}
BENCHMARK(BM_MainMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace pb
