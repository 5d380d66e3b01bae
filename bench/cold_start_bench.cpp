// The game started in a window (under Xvfb) until its first frame is on screen: a first start, with
// an empty cache, and a second, with the pictures the first one kept. The time is the game's own
// (its log's "first frame on screen" line): the virtual display's start is left out. Each run is a
// new process; the median of the runs is the figure.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "table.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

std::optional<double> firstFrameSeconds(const fs::path& log) {
    std::ifstream in(log);
    const std::regex line("first frame on screen ([0-9.]+) s");
    std::smatch m;
    for (std::string text; std::getline(in, text);)
        if (std::regex_search(text, m, line)) return std::stod(m[1]);
    return std::nullopt;
}

// One start of the game in its own data folder, its cache in `cache`.
std::optional<double> start(const fs::path& scratch, const fs::path& cache, int run) {
    const fs::path data = scratch / ("data-" + std::to_string(run));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string command =
        "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=" + cache.string() +
        " xvfb-run -a " PB_EXECUTABLE " --frames 1 --data-dir " + data.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return firstFrameSeconds(data / "packbreaker.log");
}

void coldStart(benchmark::State& state, bool second) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    const fs::path scratch = fs::temp_directory_path() / ("pb-cold-start-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    const fs::path kept = scratch / "kept-cache";
    if (second && !start(scratch, kept, 0)) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<double> seconds;
    int run = 0;
    for (auto _ : state) {
        ++run;
        const fs::path cache = second ? kept : scratch / ("empty-cache-" + std::to_string(run));
        const std::optional<double> s = start(scratch, cache, run);
        if (!s) {
            state.SkipWithError("the game did not start, or logged no first frame");
            break;
        }
        seconds.push_back(*s);
        state.SetIterationTime(*s);
    }
    fs::remove_all(scratch);
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_s"] = seconds[seconds.size() / 2];
    state.counters["min_s"] = seconds.front();
    state.counters["max_s"] = seconds.back();
    bench::recordFigure(second ? "coldStart.second" : "coldStart.first", seconds[seconds.size() / 2]);
}

const bool kColdStartRow =
    bench::readsRow("coldStart", [](const bench::Figures& f) -> std::optional<std::string> {
        auto first = f.find("coldStart.first"), second = f.find("coldStart.second");
        if (first == f.end() && second == f.end()) return std::nullopt;
        auto shown = [&](bench::Figures::const_iterator it) {
            if (it == f.end()) return std::string("-");
            char text[32];
            std::snprintf(text, sizeof text, "%.2f s", it->second);
            return std::string(text);
        };
        return shown(first) + " first start, " + shown(second) + " second (median, under Xvfb)";
    });

void BM_WindowedColdStartFirst(benchmark::State& state) {
    coldStart(state, false);
}
void BM_WindowedColdStartSecond(benchmark::State& state) {
    coldStart(state, true);
}
BENCHMARK(BM_WindowedColdStartFirst)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedColdStartSecond)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
