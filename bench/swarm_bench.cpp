// The swarm side by side: N chasers on a 1 m grid closing on a moving point, 100 sensor shots flying
// straight through them and wrapping at the field's edge, and 10 allies picking their nearest enemy
// each frame, in 1/50 s steps. Once written against Box2D directly, once through our engine with the
// game's own components (enemy, generalBullet, aid), stepped in turn in one process so that the
// ratio holds however busy the machine is. The ratio is the figure: a frame's mean and its p95, and
// the allies' search through NearestTagged against the same search by b2World::QueryAABB.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "raw_swarm.h"
#include "table.h"

#include "engine/core/nearest_tagged.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/allies/ally_seekers.h"
#include "game/combat/enemy_receivers.h"
#include "game/combat/projectiles.h"
#include "game/enemies/physics_chasers.h"
#include "game/game_types.h"
#include "game/player/default_controller.h"

namespace pb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 50;
// Drives both the registered runs and the columns of the closing table, so the sizes spelled out
// in table.cpp's row texts must follow any change here.
constexpr int kSizes[] = {100, 1000, 5000, 20000};

using bench::kChaserRadius;
using bench::kShotRadius;
using bench::kSwarmAllies;
using bench::kSwarmShots;
using bench::RawSwarm;
using bench::SwarmLayout;

static_assert(bench::kSwarmChaseSpeed == PhysicsChaser<enemy>::kChaseSpeed);

Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// The allies' search as the game makes it, inside a frame among the other components' updates,
// timed there: the figure beside the raw search, which is timed inside its frame too.
class SearchClock final : public Behaviour {
public:
    void Update() override {
        const auto start = Clock::now();
        for (int j = 0; j < kSwarmAllies; ++j)
            found += index->nearest(enemyTag, fromB2(SwarmLayout::ally(j))) != nullptr;
        microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    std::shared_ptr<NearestTagged> index;
    TagId enemyTag = 0;
    int found = 0;  // keeps the searches from being optimised away
    double microseconds = 0;
};

struct EngineSwarm {
    explicit EngineSwarm(const SwarmLayout& layout) : layout(layout) {
        const int enemyLayer = layers.add("Enemy");
        const int shotLayer = layers.add("PlayerShot");
        for (int other = 0; other < layers.count(); ++other)
            layers.setTouches(shotLayer, other, other == enemyLayer);
        world.time().fixedDeltaTime = bench::kSwarmStep;

        world.beginConstruction();
        hero = &world.CreateObject("defaultCharacter");
        hero->AddComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
        hero->AddComponent<defaultController>();
        for (int i = 0; i < layout.count; ++i) {
            GameObject& e = world.CreateObject("imp");
            e.setLayer(enemyLayer);
            e.setTag(kEnemyTag);
            e.setPosition(fromB2(layout.chaser(i)));
            e.AddComponent<Rigidbody2D>().freezeRotation = true;
            auto& c = e.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = kChaserRadius;
            c.friction = 0;
            e.AddComponent<enemy>();
            e.AddComponent<enemydamage>().health = 1 << 30;  // the swarm lives through the run
        }
        for (int k = 0; k < kSwarmShots; ++k) {
            GameObject& s = world.CreateObject("shot");
            s.setLayer(shotLayer);
            auto& body = s.AddComponent<Rigidbody2D>();
            body.bodyType = BodyType::Kinematic;
            body.setVelocity(fromB2(SwarmLayout::shotVelocity(k)));
            auto& c = s.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = kShotRadius;
            c.isTrigger = true;
            auto& shot = s.AddComponent<generalBullet>();
            shot.lifeTime = 1e9f;  // they wrap instead
            shot.damage = 1;
            shots.push_back(&s);
        }
        for (int j = 0; j < kSwarmAllies; ++j) {
            GameObject& a = world.CreateObject("aid");
            a.setPosition(fromB2(SwarmLayout::ally(j)));
            a.AddComponent<aid>();  // speed 0: it stands and picks its target
        }
        clock = &world.CreateObject("searchClock").AddComponent<SearchClock>();
        world.endConstruction();
        clock->index = NearestTagged::shared(world);
        clock->enemyTag = *world.tags().find(kEnemyTag);
    }
    ~EngineSwarm() {
        world.clear();
        resetGameStatics();
    }

    void frame(int n) {
        hero->setPosition(fromB2(SwarmLayout::target(n)));
        for (GameObject* s : shots) {
            b2Vec2 p(s->position().x, s->position().y);
            if (layout.wrap(p)) s->setPosition(fromB2(p));
        }
        world.step(bench::kSwarmStep);
    }

    SwarmLayout layout;
    CollisionLayers layers;
    World world{7};
    PhysicsWorld physics{world, layers};
    GameObject* hero = nullptr;
    std::vector<GameObject*> shots;
    SearchClock* clock = nullptr;
};

struct Spread {
    double mean = 0;
    double p95 = 0;
};
// Taken by value because it sorts. The p95 is the element at index n * 95 / 100: index 95 of 100
// times, but the largest of 20. No times give zeros.
Spread spreadOf(std::vector<double> times) {
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times) total += t;
    return {total / double(times.size()), times[std::min(times.size() - 1, times.size() * 95 / 100)]};
}

template <class F>
double microsecondsOf(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_SwarmSideBySide(benchmark::State& state) {
    registerGameTypes(PB_SOURCE_DIR "/content");
    resetGameStatics();
    const SwarmLayout layout(int(state.range(0)));
    RawSwarm raw(layout);
    EngineSwarm engine(layout);
    int frame = 0;
    for (; frame < kWarmFrames; ++frame) {
        raw.frame(frame);
        engine.frame(frame);
    }
    std::vector<double> rawFrames, engineFrames, rawSearches, engineSearches;
    for (auto _ : state) {
        rawFrames.push_back(microsecondsOf([&] { raw.frame(frame); }));
        engineFrames.push_back(microsecondsOf([&] { engine.frame(frame); }));
        rawSearches.push_back(raw.searchMicroseconds);
        engineSearches.push_back(engine.clock->microseconds);
        ++frame;
    }
    const Spread r = spreadOf(rawFrames), e = spreadOf(engineFrames);
    const Spread rs = spreadOf(rawSearches), es = spreadOf(engineSearches);
    const std::string n = std::to_string(layout.count);
    auto record = [&](const std::string& name, double value) {
        state.counters[name] = value;
        bench::recordFigure("swarm." + name + "." + n, value);
    };
    record("raw_us", r.mean);
    record("engine_us", e.mean);
    record("ratio", e.mean / r.mean);
    record("ratio_p95", e.p95 / r.p95);
    record("search_raw_us", rs.mean);
    record("search_ratio", es.mean / rs.mean);
    state.counters["bodies"] = double(engine.physics.bodyCount());
#ifdef PB_STOCK_SWARM
    // The same frames on the stock library, in a process of its own.
    const std::string command =
        std::string(PB_STOCK_SWARM) + " " + n + " " + std::to_string(rawFrames.size());
    if (FILE* stock = popen(command.c_str(), "r")) {
        double mean = 0, p95 = 0;
        if (std::fscanf(stock, "%lf %lf", &mean, &p95) == 2 && mean > 0) {
            record("stock_us", mean);
            record("stock_ratio", e.mean / mean);
        }
        pclose(stock);
    }
#endif
}
BENCHMARK(BM_SwarmSideBySide)
    ->ArgName("N")
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int n : kSizes) b->Arg(n);
    })
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// "1.05x / 1.10x / ..." over the sizes, a dash for a size not run; nothing when none was.
std::optional<std::string> overSizes(const bench::Figures& figures, const std::string& name) {
    // If only 100 and 5000 ran, the text is "1.05x / - / 1.10x / -", so a column's place still
    // tells its size.
    std::string text;
    bool any = false;
    for (int n : kSizes) {
        auto it = figures.find("swarm." + name + "." + std::to_string(n));
        char value[32] = "-";
        if (it != figures.end()) {
            std::snprintf(value, sizeof value, "%.2fx", it->second);
            any = true;
        }
        text += (text.empty() ? "" : " / ") + std::string(value);
    }
    return any ? std::optional<std::string>(text) : std::nullopt;
}

const bool kSwarmRow = bench::readsRow("swarm", [](const bench::Figures& f) -> std::optional<std::string> {
    auto mean = overSizes(f, "ratio"), p95 = overSizes(f, "ratio_p95");
    if (!mean) return std::nullopt;
    return *mean + " raw (p95 " + *p95 + ")";
});
const bool kStockRow =
    bench::readsRow("swarmStock", [](const bench::Figures& f) -> std::optional<std::string> {
        auto ratio = overSizes(f, "stock_ratio");
        if (!ratio) return std::nullopt;
        std::string frames;
        for (int n : kSizes) {
            auto it = f.find("swarm.stock_us." + std::to_string(n));
            char value[32] = "-";
            if (it != f.end()) std::snprintf(value, sizeof value, "%.2f", it->second / 1000);
            frames += (frames.empty() ? "" : " / ") + std::string(value);
        }
        return "the engine's frame " + *ratio + " it; it takes " + frames + " ms a frame";
    });
const bool kSearchRow =
    bench::readsRow("allySearch", [](const bench::Figures& f) -> std::optional<std::string> {
        auto ratio = overSizes(f, "search_ratio");
        if (!ratio) return std::nullopt;
        return *ratio + " a QueryAABB search";
    });

}  // namespace
}  // namespace pb
