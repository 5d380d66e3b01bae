// The benchmarks' main: runs what the command line selects, then prints the table of measures we
// track, each with the figure of this very run beside its goal.
#include "table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace pb::bench {

namespace {

// The key is what readsRow files a reading under. A reading stored under a key missing from kRows
// is kept but not printed, since the table walks kRows alone.
struct Row {
    const char* key;
    const char* measure;
    const char* goal;
};

// In the order the table prints them.
constexpr Row kRows[] = {
    {"swarm",
     "swarm frame with the game's own components, N = 100 / 1,000 / 5,000 / 20,000, against raw Box2D built "
     "the same (timer left out on both sides)",
     "<= 1.3x raw at every N"},
    {"swarmStock",
     "the same raw swarm on Debian's stock libbox2d (its profile clock read), N = 100 / 1,000 / 5,000 / "
     "20,000",
     "for comparison: the engine's frame against it"},
    {"allySearch", "allies' nearest-enemy search timed inside a frame, N = 100 / 1,000 / 5,000 / 20,000",
     "<= 1x a Box2D QueryAABB search at every N"},
    {"crowd", "imps closing on the player and allies in the arena, N = 200 / 800 / 1,600 / 3,000",
     "growth <= 1.25x linear, <= 3x the raw crowd at 1,600, 3,000 <= 8 ms"},
    {"spawns", "16 spawns + destroys at N = 5,000", "<= 2x raw, 0 allocations once warm"},
    {"allocations", "heap allocations per frame, level 1 mid-fight", "0, pilot included"},
    {"headlessSpeed", "headless speed, 120 s with the pilot", ">= 1000x real time on every level"},
    {"coldStart", "windowed cold start to the first frame", "<= 0.3 s, and <= 0.1 s on a second start"},
    {"spriteDraw", "5,000 sprites through the game's full draw path", "<= 1.1x a raw SDL2 loop"},
};

Figures& figures() {
    static Figures recorded;
    return recorded;
}

// A local static is built at the first call. Readings are added while namespace-scope constants of
// other source files initialise, in an order the language leaves open between files, so a plain
// global here might not exist yet.
std::map<std::string, std::vector<RowReading>>& readings() {
    static std::map<std::string, std::vector<RowReading>> all;
    return all;
}

void printTable() {
    std::printf("\n| measure | now | goal |\n|---|---|---|\n");
    // A row may have several readings, and those that give text are joined with "; ". One without
    // readings gets an empty list from the map's operator[], so it prints as not measured, just
    // like a row whose readings all return nothing.
    for (const Row& row : kRows) {
        std::string now;
        for (const RowReading& reading : readings()[row.key])
            if (auto text = reading(figures())) now += (now.empty() ? "" : "; ") + *text;
        std::printf("| %s | %s | %s |\n", row.measure, now.empty() ? "not measured in this run" : now.c_str(),
                    row.goal);
    }
}

}  // namespace

void recordFigure(const std::string& name, double value) {
    figures()[name] = value;
}

// The constant result only gives the caller's namespace-scope constant something to be initialised
// with.
bool readsRow(const std::string& row, RowReading reading) {
    readings()[row].push_back(std::move(reading));
    return true;
}

}  // namespace pb::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so an argument still left is a mistake and
    // ends the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pb::bench::printTable();
    return 0;
}
