// The raw swarm of raw_swarm.h on Debian's stock libbox2d, as any program linked to it gets it,
// its profile clock read: pb_bench runs it for its second row. Prints the mean and the p95 of a
// frame in microseconds. Usage: pb_stock_swarm N FRAMES
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "raw_swarm.h"

int main(int argc, char** argv) {
    using namespace pb::bench;
    if (argc != 3) return 2;
    const int n = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    if (n <= 0 || frames <= 0) return 2;
    RawSwarm raw{SwarmLayout(n)};
    constexpr int kWarm = 50;
    int frame = 0;
    for (; frame < kWarm; ++frame) raw.frame(frame);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i, ++frame) {
        const auto start = std::chrono::steady_clock::now();
        raw.frame(frame);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times) total += t;
    std::printf("%f %f %d\n", total / double(times.size()),
                times[std::min(times.size() - 1, times.size() * 95 / 100)], raw.found);
    return 0;
}
