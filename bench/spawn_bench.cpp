// Spawns side by side: 16 copies of a template made, destroyed and removed in a world of 5,000
// objects, once through our engine and once written directly (plain objects in a plain list, Box2D
// bodies for the template that has one), in turn in one process so that the ratio holds however busy
// the machine is. Two templates: one built in code (an object and two children, no components) and
// one read from content (a shot with a body, a trigger and its behaviour). The ratio and the
// allocations of a warm copy are the figures.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "table.h"
#include "world_fixtures.h"

#include "engine/audio/headless_audio.h"
#include "engine/core/broad_phase.h"
#include "engine/core/world.h"
#include "engine/host/game_host.h"
#include "game/game_types.h"

namespace pb {
namespace {

using bench::populate;
using bench::SmallEnemyTemplate;
using Clock = std::chrono::steady_clock;

constexpr int kCopies = 16;
constexpr int kPopulation = 5000;
constexpr float kFrame = 1.0f / 60;
// Rounds timed together: one round is a few microseconds, too short to time alone.
constexpr int kRoundsPerSample = 32;
constexpr int kWarmRounds = 256;

// The raw side: what the copies are made of, kept by hand. Objects live in one list and know their
// place in it, as ours do, so that removing one is a swap with the last.
struct RawShot {
    const void* hitEffect;
    float lifeTime;
    int damage;
};
struct RawObject {
    std::string name;
    int tag = 0;
    int layer = 0;
    b2Vec2 position{0, 0};
    RawObject* parent = nullptr;
    std::vector<RawObject*> children;
    size_t slot = 0;
    b2Body* body = nullptr;
    std::unique_ptr<RawShot> shot;
};

struct RawScene {
    explicit RawScene(bool stepsPhysics) : stepsPhysics(stepsPhysics) {
        for (int i = 0; i < kPopulation; ++i)
            make(i % 10 == 0 ? "Enemy" : "Scenery", nullptr).tag = i % 10 == 0;
    }
    ~RawScene() {
        for (auto& o : objects)
            if (o->body) box2d.DestroyBody(o->body);
    }
    RawObject& make(std::string name, RawObject* parent) {
        auto owned = std::make_unique<RawObject>();
        RawObject& o = *owned;
        o.name = std::move(name);
        o.slot = objects.size();
        objects.push_back(std::move(owned));
        if (parent) {
            o.parent = parent;
            parent->children.push_back(&o);
        }
        return o;
    }
    RawObject& smallEnemy(b2Vec2 at) {
        RawObject& root = make("enemy", nullptr);
        root.tag = 1;
        root.position = at;
        make("healthBar", &root).position = at;
        make("shadow", &root).position = at;
        return root;
    }
    // The content shot as its template reads: a light dynamic bullet body that cannot turn, a small
    // trigger circle on the shots' layer, and its behaviour's fields.
    RawObject& shot(b2Vec2 at) {
        RawObject& o = make("bullet", nullptr);
        o.layer = 4;
        o.position = at;
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.bullet = true;
        bd.fixedRotation = true;
        bd.position = at;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(&o);
        o.body = box2d.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = 0.15f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        fd.density = 1;
        fd.filter.categoryBits = 1 << 4;
        fd.filter.maskBits = 0x85;
        o.body->CreateFixture(&fd);
        b2MassData mass;
        o.body->GetMassData(&mass);
        mass.I *= 0.05f / mass.mass;
        mass.mass = 0.05f;
        o.body->SetMassData(&mass);
        o.shot = std::make_unique<RawShot>(RawShot{&hitSpark, 3, 30});
        return o;
    }
    // Removes `root` and everything below it now.
    void remove(RawObject* root) {
        for (RawObject* child : root->children) remove(child);
        if (root->body) box2d.DestroyBody(root->body);
        const size_t slot = root->slot;
        std::swap(objects[slot], objects.back());
        objects[slot]->slot = slot;
        objects.pop_back();
    }
    // The frame our engine runs around the copies: physics steps at 1/50 s of 1/60 s frames where
    // there is a physics world, and the removals at its end.
    void frame() {
        accumulator += kFrame;
        while (stepsPhysics && accumulator + 1e-7f >= 0.02f) {
            accumulator -= 0.02f;
            box2d.Step(0.02f, 8, 3);
        }
        for (RawObject* o : dying) remove(o);
        dying.clear();
    }

    std::vector<std::unique_ptr<RawObject>> objects;
    std::vector<RawObject*> dying;
    b2World box2d{b2Vec2(0, 0)};
    const bool stepsPhysics;
    float accumulator = 0;
    const std::string hitSpark = "effects/hit_spark";
};

template <class F>
double microsecondsOf(F&& f) {
    const auto start = Clock::now();
    for (int i = 0; i < kRoundsPerSample; ++i) f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Rounds of both sides in turn, after warm ones, so that the allocations counted are those of a
// warm copy. `kind` names the figures for the closing table.
template <class RawCopy>
void sideBySide(benchmark::State& state, World& world, const ObjectTemplate& tmpl, RawCopy rawCopy,
                const char* kind) {
    RawScene raw(world.service<BroadPhase>() != nullptr);
    std::vector<GameObject*> copies(kCopies);
    std::vector<RawObject*> rawCopies(kCopies);
    auto engineRound = [&] {
        for (size_t i = 0; i < copies.size(); ++i) copies[i] = &world.Instantiate(tmpl, {float(i), 50}, 0.0f);
        for (GameObject* c : copies) world.Destroy(c);
        world.step(kFrame);
    };
    auto rawRound = [&] {
        for (size_t i = 0; i < rawCopies.size(); ++i) rawCopies[i] = &rawCopy(raw, b2Vec2(float(i), 50));
        for (RawObject* c : rawCopies) raw.dying.push_back(c);
        raw.frame();
    };
    // Until the world's lists have grown to what a round needs and the template's blocks are pooled.
    for (int i = 0; i < kWarmRounds; ++i) {
        engineRound();
        rawRound();
    }
    double engineTime = 0, rawTime = 0;
    uint64_t engineAllocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::allocationsSoFar();
        engineTime += microsecondsOf(engineRound);
        engineAllocations += bench::allocationsSoFar() - before;
        rawTime += microsecondsOf(rawRound);
    }
    const double rounds = double(state.iterations()) * kRoundsPerSample;
    const std::string name = std::string("spawns.") + kind;
    state.counters["engine_us"] = engineTime / rounds;
    state.counters["raw_us"] = rawTime / rounds;
    state.counters["ratio"] = engineTime / rawTime;
    state.counters["allocs/copy"] = double(engineAllocations) / (rounds * kCopies);
    bench::recordFigure(name + ".ratio", engineTime / rawTime);
    bench::recordFigure(name + ".allocations", double(engineAllocations) / (rounds * kCopies));
}

void BM_SpawnsSideBySide(benchmark::State& state) {
    World world;
    populate(world, kPopulation);
    SmallEnemyTemplate tmpl;
    sideBySide(
        state, world, tmpl, [](RawScene& raw, b2Vec2 at) -> RawObject& { return raw.smallEnemy(at); },
        "code");
}
BENCHMARK(BM_SpawnsSideBySide)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

void BM_SpawnsSideBySideContentTemplate(benchmark::State& state) {
    registerGameTypes(PB_SOURCE_DIR "/content");
    GameHost host({PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>(""));
    populate(host.world(), kPopulation);
    ContentErrors errors;
    Prefab bullet = host.templates().prefab("shots/bullet", errors);
    if (!bullet) {
        state.SkipWithError("the fixture template did not load");
        return;
    }
    sideBySide(
        state, host.world(), *bullet.tmpl,
        [](RawScene& raw, b2Vec2 at) -> RawObject& { return raw.shot(at); }, "content");
}
BENCHMARK(BM_SpawnsSideBySideContentTemplate)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

const bool kSpawnRow = bench::readsRow("spawns", [](const bench::Figures& f) -> std::optional<std::string> {
    std::string text;
    for (const char* kind : {"code", "content"}) {
        auto ratio = f.find(std::string("spawns.") + kind + ".ratio");
        auto allocations = f.find(std::string("spawns.") + kind + ".allocations");
        if (ratio == f.end() || allocations == f.end()) continue;
        char part[128];
        std::snprintf(part, sizeof part, "%.2fx raw, %.3g allocations per warm copy (%s)", ratio->second,
                      allocations->second, kind == std::string("code") ? "code-built" : "content template");
        text += (text.empty() ? "" : "; ") + std::string(part);
    }
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
});

}  // namespace
}  // namespace pb
