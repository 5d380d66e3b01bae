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

#include "table.h"

#include "engine/core/nearest_tagged.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/allies/ally_seekers.h"
#include "game/combat/projectiles.h"
#include "game/combat/simple_receivers.h"
#include "game/enemies/physics_chasers.h"
#include "game/game_types.h"
#include "game/player/default_controller.h"

namespace pb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 50;
constexpr int kShots = 100;
constexpr int kAllies = 10;
constexpr int kWarmFrames = 50;
constexpr float kChaserRadius = 0.25f;
constexpr float kShotRadius = 3.0f / 32;
constexpr float kShotSpeed = 10;
constexpr int kSizes[] = {100, 1000, 5000, 20000};

// What both versions share: where things start and where the chased point goes.
struct Layout {
    explicit Layout(int chasers) : count(chasers), side(int(std::ceil(std::sqrt(double(chasers))))) {
        half = float(side) * 0.5f;
    }
    int count;
    int side;
    float half;
    Vec2 chaser(int i) const { return {float(i % side) - half, float(i / side) - half}; }
    static Vec2 shotVelocity(int k) {
        return {std::cos(float(k) * 2.399f) * kShotSpeed, std::sin(float(k) * 2.399f) * kShotSpeed};
    }
    static Vec2 ally(int j) { return {std::cos(float(j)) * 1.25f, std::sin(float(j)) * 1.25f}; }
    static Vec2 target(int frame) {
        return {std::cos(float(frame) * 0.02f) * 2.0f, std::sin(float(frame) * 0.02f) * 2.0f};
    }
    // The shot's place brought back inside the field, or false when it is inside already.
    bool wrap(Vec2& p) const {
        bool moved = false;
        for (float* c : {&p.x, &p.y}) {
            if (*c > half) *c -= 2 * half, moved = true;
            if (*c < -half) *c += 2 * half, moved = true;
        }
        return moved;
    }
};

// The nearest enemy by boxes that double until the nearest found in one is inside its edge.
struct QueryNearest final : b2QueryCallback {
    b2Vec2 from;
    float best = 0;
    b2Fixture* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor()) return true;
        const float d = (f->GetBody()->GetPosition() - from).LengthSquared();
        if (d < best) best = d, found = f;
        return true;
    }
    b2Fixture* search(b2World& world, b2Vec2 point) {
        from = point;
        for (float r = 2;; r *= 2) {
            found = nullptr;
            best = 1e30f;
            b2AABB box;
            box.lowerBound = point - b2Vec2(r, r);
            box.upperBound = point + b2Vec2(r, r);
            world.QueryAABB(this, box);
            if ((found && best <= r * r) || r > 1e4f) return found;
        }
    }
};

struct RawSwarm {
    explicit RawSwarm(const Layout& layout) : layout(layout) {
        b2CircleShape circle;
        circle.m_radius = kChaserRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0;
        fd.filter.categoryBits = 0x0002;
        for (int i = 0; i < layout.count; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.fixedRotation = true;
            bd.allowSleep = false;
            bd.position = toB2(layout.chaser(i));
            b2Body* b = world.CreateBody(&bd);
            b->CreateFixture(&fd);
            chasers.push_back(b);
        }
        b2CircleShape shotShape;
        shotShape.m_radius = kShotRadius;
        b2FixtureDef sfd;
        sfd.shape = &shotShape;
        sfd.isSensor = true;
        sfd.filter.categoryBits = 0x0004;
        sfd.filter.maskBits = 0x0002;
        for (int k = 0; k < kShots; ++k) {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            bd.linearVelocity = toB2(Layout::shotVelocity(k));
            b2Body* b = world.CreateBody(&bd);
            b->CreateFixture(&sfd);
            shots.push_back(b);
        }
    }
    static b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

    void frame(int n) {
        const b2Vec2 target = toB2(Layout::target(n));
        for (b2Body* b : chasers) {
            b2Vec2 d = target - b->GetPosition();
            const float l = d.Length();
            b->SetLinearVelocity(l > 0 ? (PhysicsChaser<enemy>::kChaseSpeed / l) * d : b2Vec2_zero);
        }
        for (b2Body* b : shots) {
            Vec2 p{b->GetPosition().x, b->GetPosition().y};
            if (layout.wrap(p)) b->SetTransform(toB2(p), 0);
        }
        searchAllies();
        world.Step(kStep, 8, 3);
    }
    void searchAllies() {
        for (int j = 0; j < kAllies; ++j)
            benchmark::DoNotOptimize(query.search(world, toB2(Layout::ally(j))));
    }

    Layout layout;
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> chasers;
    std::vector<b2Body*> shots;
    QueryNearest query;
};

struct EngineSwarm {
    explicit EngineSwarm(const Layout& layout) : layout(layout) {
        const int enemyLayer = layers.add("Enemy");
        const int shotLayer = layers.add("PlayerShot");
        for (int other = 0; other < layers.count(); ++other)
            layers.setTouches(shotLayer, other, other == enemyLayer);
        world.time().fixedDeltaTime = kStep;

        world.beginConstruction();
        hero = &world.CreateObject("defaultCharacter");
        hero->AddComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
        hero->AddComponent<defaultController>();
        for (int i = 0; i < layout.count; ++i) {
            GameObject& e = world.CreateObject("imp");
            e.setLayer(enemyLayer);
            e.setTag(kEnemyTag);
            e.setPosition(layout.chaser(i));
            e.AddComponent<Rigidbody2D>().freezeRotation = true;
            auto& c = e.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = kChaserRadius;
            c.friction = 0;
            e.AddComponent<enemy>();
            e.AddComponent<enemydamage>().health = 1 << 30;  // the swarm lives through the run
        }
        for (int k = 0; k < kShots; ++k) {
            GameObject& s = world.CreateObject("shot");
            s.setLayer(shotLayer);
            auto& body = s.AddComponent<Rigidbody2D>();
            body.bodyType = BodyType::Kinematic;
            body.setVelocity(Layout::shotVelocity(k));
            auto& c = s.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = kShotRadius;
            c.isTrigger = true;
            auto& shot = s.AddComponent<generalBullet>();
            shot.lifeTime = 1e9f;  // they wrap instead
            shot.damage = 1;
            shots.push_back(&s);
        }
        for (int j = 0; j < kAllies; ++j) {
            GameObject& a = world.CreateObject("aid");
            a.setPosition(Layout::ally(j));
            a.AddComponent<aid>();  // speed 0: it stands and picks its target
        }
        world.endConstruction();
        index = NearestTagged::shared(world);
        enemyTag = *world.tags().find(kEnemyTag);
    }
    ~EngineSwarm() {
        world.clear();
        resetGameStatics();
    }

    void frame(int n) {
        hero->setPosition(Layout::target(n));
        for (GameObject* s : shots) {
            Vec2 p = s->position();
            if (layout.wrap(p)) s->setPosition(p);
        }
        world.step(kStep);
    }
    void searchAllies() {
        for (int j = 0; j < kAllies; ++j) benchmark::DoNotOptimize(index->nearest(enemyTag, Layout::ally(j)));
    }

    Layout layout;
    CollisionLayers layers;
    World world{7};
    PhysicsWorld physics{world, layers};
    GameObject* hero = nullptr;
    std::vector<GameObject*> shots;
    std::shared_ptr<NearestTagged> index;
    TagId enemyTag = 0;
};

struct Spread {
    double mean = 0;
    double p95 = 0;
};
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
    const Layout layout(int(state.range(0)));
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
        rawSearches.push_back(microsecondsOf([&] { raw.searchAllies(); }));
        engineSearches.push_back(microsecondsOf([&] { engine.searchAllies(); }));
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
const bool kSearchRow =
    bench::readsRow("allySearch", [](const bench::Figures& f) -> std::optional<std::string> {
        auto ratio = overSizes(f, "search_ratio");
        if (!ratio) return std::nullopt;
        return *ratio + " a QueryAABB search";
    });

}  // namespace
}  // namespace pb
