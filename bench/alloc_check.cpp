// The check behind "a warm frame does not allocate": the first level is played to the middle of its
// fight, once with the pilot at the controls and once with nobody, and then every allocation made over
// a span of frames is counted. Exits non-zero when a warm frame reached the heap, so `make bench` fails.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "alloc_counter.h"
#include "level_run.h"

namespace pb::bench {

// Stops here once per allocating frame when run under a debugger (`break pb::bench::frameAllocated`),
// which is the quickest way to the code that allocated.
[[gnu::noinline]] void frameAllocated(int frame, uint64_t count) {
    asm volatile("" ::"r"(frame), "r"(count) : "memory");
}

namespace {

// The pilot's fight is under way from about 15 s on (the first enemies stand well away from the
// start) and lasts past half a minute, so its span starts at 16 s; with nobody fighting, the enemies
// keep filling the level.
constexpr int kPilotWarmUpFrames = 16 * 60;
constexpr int kIdleWarmUpFrames = 30 * 60;
constexpr int kCountedFrames = 10 * 60;

struct Span {
    uint64_t allocations = 0;
    int framesThatAllocated = 0;
    int firstAllocatingFrame = -1;
    int enemies = 0;
    size_t objects = 0;
};

bool measure(bool piloted, Span& span) {
    LevelRun run;
    if (!run.loaded()) return false;
    if (piloted) run.frontend.driver = &run.pilot;
    for (int i = 0; i < (piloted ? kPilotWarmUpFrames : kIdleWarmUpFrames); ++i) run.frontend.frame(kFrame);
    for (int i = 0; i < kCountedFrames; ++i) {
        const uint64_t before = allocationsSoFar();
        run.frontend.frame(kFrame);
        const uint64_t made = allocationsSoFar() - before;
        if (made == 0) continue;
        frameAllocated(i, made);
        span.allocations += made;
        ++span.framesThatAllocated;
        if (span.firstAllocatingFrame < 0) span.firstAllocatingFrame = i;
    }
    span.enemies = livingEnemies(run.host.world());
    span.objects = run.host.world().objectCount();
    return true;
}

}  // namespace
}  // namespace pb::bench

int main(int argc, char** argv) {
    using namespace pb::bench;
    const bool only = argc > 1;
    bool clean = true;
    for (bool piloted : {false, true}) {
        const std::string_view name = piloted ? "pilot" : "nobody";
        if (only && name != argv[1]) continue;
        Span span;
        if (!measure(piloted, span)) {
            std::printf("level 1 did not load\n");
            return 2;
        }
        std::printf(
            "level 1 mid-fight, %-6s: %.3f allocations/frame (%llu over %d warm frames, %d of them "
            "allocated, the first at frame %d of them), %d enemies, %zu objects\n",
            name.data(), double(span.allocations) / kCountedFrames,
            static_cast<unsigned long long>(span.allocations), kCountedFrames, span.framesThatAllocated,
            span.firstAllocatingFrame, span.enemies, span.objects);
        if (span.allocations > 0) clean = false;
    }
    if (!clean) std::printf("FAILED: a warm frame allocated\n");
    return clean ? EXIT_SUCCESS : EXIT_FAILURE;
}
