// A crowd closing on the player: N imps that cannot die spread over the endless arena, with its
// waves stopped, the pilot fighting them with the allies it buys, against the same crowd written on
// Box2D alone (each body a circle chasing one point, with a sensor of an imp's attack range on a
// layer the bodies reject), stepped in turn in one process. The figures are a frame's cost per N,
// its growth with N and its ratio to the raw crowd.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "level_run.h"
#include "table.h"

#include "engine/scene/template_library.h"
#include "game/combat/enemy_receivers.h"
#include "game/economy/shop_manager.h"
#include "game/level/endless_arena.h"

namespace pb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {200, 800, 1600, 3000};
constexpr int kWarmFrames = 300;  // the crowd has closed in by then
constexpr int kTimedFrames = 300;
constexpr float kInner = 8, kOuter = 26;  // the ring the crowd starts in, round the player

// The i-th of n places spread evenly over the ring.
Vec2 ringPlace(int i, int n) {
    const float share = (float(i) + 0.5f) / float(n);
    const float radius = std::sqrt(kInner * kInner + share * (kOuter * kOuter - kInner * kInner));
    const float turn = float(i) * 2.39996f;
    return {radius * std::cos(turn), radius * std::sin(turn)};
}

struct RawCrowd {
    explicit RawCrowd(int n) {
        world.SetAllowSleeping(false);
        b2BodyDef pd;
        b2Body* player = world.CreateBody(&pd);
        b2CircleShape pc;
        pc.m_radius = 0.4f;
        b2FixtureDef pf;
        pf.shape = &pc;
        pf.filter.categoryBits = 4;
        pf.filter.maskBits = 1;
        player->CreateFixture(&pf);
        for (int i = 0; i < n; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.fixedRotation = true;
            const Vec2 p = ringPlace(i, n);
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = 0.38f;
            b2FixtureDef f;
            f.shape = &c;
            f.density = 1;
            f.filter.categoryBits = 1;
            f.filter.maskBits = 1 | 4;
            b->CreateFixture(&f);
            b2CircleShape s;
            s.m_radius = 1.7f;
            b2FixtureDef sf;
            sf.shape = &s;
            sf.isSensor = true;
            sf.filter.categoryBits = 2;
            sf.filter.maskBits = 4;
            b->CreateFixture(&sf);
            bodies.push_back(b);
        }
    }
    void step() {
        for (b2Body* b : bodies) {
            const b2Vec2 p = b->GetPosition();
            const float l = p.Length();
            if (l > 0.01f) b->SetLinearVelocity((-2.0f / l) * p);
        }
        world.Step(1.0f / 60, 8, 3);
    }
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;
};

struct EngineCrowd : bench::FreshStatics {
    explicit EngineCrowd(int n) {
        if (!host.ok() || !host.scenes().loadFirst("arena").empty()) return;
        frontend.driver = &pilot;
        frontend.frame(bench::kFrame);
        World& world = host.world();
        if (auto* waves = world.FindObjectOfType<endlessArena>()) waves->setEnabled(false);
        ContentErrors errors;
        const Prefab imp = host.templates().prefab("enemies/imp", errors);
        if (!imp) return;
        for (int i = 0; i < n; ++i) {
            GameObject& e = world.Instantiate(*imp.tmpl, ringPlace(i, n), 0.0f);
            if (auto* damage = e.GetComponent<enemydamage>())
                damage->health = std::numeric_limits<int>::max();
        }
        // Enough to buy allies all along.
        shopManager::coins = 1e6f;
        ready = true;
    }
    ~EngineCrowd() { host.shutdown(); }
    GameHost host{{PB_SOURCE_DIR "/content", 7, {}}, std::make_unique<HeadlessAudio>("")};
    Frontend frontend{host};
    Pilot pilot{7};
    bool ready = false;
};

template <class F>
double millisecondsOf(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Crowd(benchmark::State& state) {
    const int n = int(state.range(0));
    EngineCrowd engine(n);
    if (!engine.ready) {
        state.SkipWithError("the arena did not load");
        return;
    }
    RawCrowd raw(n);
    for (int i = 0; i < kWarmFrames; ++i) {
        engine.frontend.frame(bench::kFrame);
        raw.step();
    }
    double engineMs = 0, rawMs = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTimedFrames; ++i) {
            engineMs += millisecondsOf([&] { engine.frontend.frame(bench::kFrame); });
            rawMs += millisecondsOf([&] { raw.step(); });
        }
        frames += kTimedFrames;
    }
    const std::string key = std::to_string(n);
    state.counters["engine_ms"] = engineMs / frames;
    state.counters["raw_ms"] = rawMs / frames;
    state.counters["enemies"] = bench::livingEnemies(engine.host.world());
    bench::recordFigure("crowd.engine_ms." + key, engineMs / frames);
    bench::recordFigure("crowd.raw_ms." + key, rawMs / frames);
}
BENCHMARK(BM_Crowd)
    ->ArgName("N")
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int n : kSizes) b->Arg(n);
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const bool kCrowdRow = bench::readsRow("crowd", [](const bench::Figures& f) -> std::optional<std::string> {
    auto at = [&](const char* what, int n) -> std::optional<double> {
        auto it = f.find(std::string("crowd.") + what + "." + std::to_string(n));
        return it == f.end() ? std::nullopt : std::optional<double>(it->second);
    };
    std::string text;
    for (int n : kSizes) {
        char value[32] = "-";
        if (auto ms = at("engine_ms", n)) std::snprintf(value, sizeof value, "%.2f", *ms);
        text += (text.empty() ? "" : " / ") + std::string(value);
    }
    if (text == "- / - / - / -") return std::nullopt;
    text += " ms a frame";
    const auto small = at("engine_ms", 200), big = at("engine_ms", 1600), raw = at("raw_ms", 1600);
    if (small && big) {
        char growth[96];
        std::snprintf(growth, sizeof growth, "; 200 to 1,600: %.1fx, %.2fx linear", *big / *small,
                      *big / *small / 8);
        text += growth;
    }
    if (big && raw) {
        char ratio[64];
        std::snprintf(ratio, sizeof ratio, "; %.2fx the raw crowd at 1,600", *big / *raw);
        text += ratio;
    }
    return text;
});

}  // namespace
}  // namespace pb
