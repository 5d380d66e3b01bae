// The check behind "a warm frame does not allocate": a level is played to the middle of its fight,
// and then every allocation call made over a span of frames is counted, malloc and its family
// included. The spans hold what a fight brings: kills and their death bursts, coins paid, a panel
// opening, and with the pilot the win itself; level 11's also the allies the pilot buys. Exits
// non-zero when a warm frame reached the heap, so `make bench` fails.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "alloc_counter.h"
#include "level_run.h"

#include "game/economy/shop_manager.h"
#include "game/level/level_manager.h"

namespace pb::bench {

// Stops here once per allocating frame when run under a debugger (`break pb::bench::frameAllocated`),
// which is the quickest way to the code that allocated.
[[gnu::noinline]] void frameAllocated(int frame, uint64_t count) {
    asm volatile("" ::"r"(frame), "r"(count) : "memory");
}

namespace {

struct Plan {
    std::string_view name;
    int buildIndex;
    bool piloted;
    int warmUpFrames;  // until the fight is under way
    int mostFrames;    // the span's end unless the level is won first
    float coins;       // what the player starts with: level 11's pilot buys allies with them
};

// Level 1's pilot fights from about 15 s on and wins past half a minute; with nobody, the enemies
// fill the level until the player falls and the level-lost panel opens. Level 11's pilot, rich,
// fights with its allies from the first minute to the win.
constexpr Plan kPlans[] = {
    {"level 1, pilot", 1, true, 16 * 60, 180 * 60, 0},
    {"level 1, nobody", 1, false, 10 * 60, 20 * 60, 0},
    {"level 11, pilot and allies", 11, true, 60 * 60, 600 * 60, 1e6f},
};
// Frames counted after the win, with its panel open.
constexpr int kAfterWin = 120;

bool won(const World& world) {
    for (levelManager* m : world.FindObjectsOfType<levelManager>())
        if (GameObject* panel = m->levelwonpanel.get(); panel && panel->activeInHierarchy()) return true;
    return false;
}

struct Span {
    uint64_t allocations = 0;
    int frames = 0;
    int framesThatAllocated = 0;
    int firstAllocatingFrame = -1;
    float coinsEarned = 0;
    bool won = false;
};

bool measure(const Plan& plan, Span& span) {
    LevelRun run;
    if (!run.loaded(plan.buildIndex)) return false;
    if (plan.piloted) run.frontend.driver = &run.pilot;
    shopManager::coins = plan.coins;
    for (int i = 0; i < plan.warmUpFrames; ++i) run.frontend.frame(kFrame);
    int afterWin = -1;
    for (int i = 0; i < plan.mostFrames && afterWin < kAfterWin; ++i) {
        const float coins = shopManager::coins;
        const uint64_t before = allocationsSoFar();
        run.frontend.frame(kFrame);
        const uint64_t made = allocationsSoFar() - before;
        if (shopManager::coins > coins) span.coinsEarned += shopManager::coins - coins;
        ++span.frames;
        if (afterWin >= 0 || won(run.host.world())) ++afterWin, span.won = true;
        if (made == 0) continue;
        frameAllocated(i, made);
        span.allocations += made;
        ++span.framesThatAllocated;
        if (span.firstAllocatingFrame < 0) span.firstAllocatingFrame = i;
    }
    return true;
}

}  // namespace
}  // namespace pb::bench

int main(int argc, char** argv) {
    using namespace pb::bench;
    const std::string_view only = argc > 1 ? argv[1] : "";
    bool clean = true;
    for (const Plan& plan : kPlans) {
        if (!only.empty() && plan.name.find(only) == std::string_view::npos) continue;
        Span span;
        if (!measure(plan, span)) {
            std::printf("%s: the level did not load\n", plan.name.data());
            return 2;
        }
        std::printf(
            "%-27s: %.3f allocations/frame (%llu over %d warm frames, %d of them allocated, the first at "
            "frame %d of them); %.0f coins earned in the span, %s\n",
            plan.name.data(), span.frames ? double(span.allocations) / span.frames : 0.0,
            static_cast<unsigned long long>(span.allocations), span.frames, span.framesThatAllocated,
            span.firstAllocatingFrame, span.coinsEarned, span.won ? "won in it" : "not won in it");
        if (span.allocations > 0) clean = false;
    }
    if (!clean) std::printf("FAILED: a warm frame allocated\n");
    return clean ? EXIT_SUCCESS : EXIT_FAILURE;
}
