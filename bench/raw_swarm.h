#pragma once

// The swarm written against Box2D alone: N chasers on a 1 m grid closing on a moving point, sensor
// shots flying straight through them and wrapping at the field's edge, and allies picking their
// nearest enemy each frame by growing b2World::QueryAABB boxes, in 1/50 s steps. The game's
// benchmark steps it beside the engine's; pb_stock_swarm steps it on Debian's stock library.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace pb::bench {

constexpr float kSwarmStep = 1.0f / 50;
constexpr int kSwarmShots = 100;
constexpr int kSwarmAllies = 10;
constexpr float kChaserRadius = 0.25f;
constexpr float kShotRadius = 3.0f / 32;
constexpr float kShotSpeed = 10;
constexpr float kSwarmChaseSpeed = 2;

// What both versions share: where things start and where the chased point goes.
struct SwarmLayout {
    explicit SwarmLayout(int chasers) : count(chasers), side(int(std::ceil(std::sqrt(double(chasers))))) {
        half = float(side) * 0.5f;
    }
    int count;
    int side;
    float half;
    b2Vec2 chaser(int i) const { return {float(i % side) - half, float(i / side) - half}; }
    static b2Vec2 shotVelocity(int k) {
        return {std::cos(float(k) * 2.399f) * kShotSpeed, std::sin(float(k) * 2.399f) * kShotSpeed};
    }
    static b2Vec2 ally(int j) { return {std::cos(float(j)) * 1.25f, std::sin(float(j)) * 1.25f}; }
    static b2Vec2 target(int frame) {
        return {std::cos(float(frame) * 0.02f) * 2.0f, std::sin(float(frame) * 0.02f) * 2.0f};
    }
    // The shot's place brought back inside the field, or false when it is inside already.
    bool wrap(b2Vec2& p) const {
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
    explicit RawSwarm(const SwarmLayout& layout) : layout(layout) {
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
            bd.position = layout.chaser(i);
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
        for (int k = 0; k < kSwarmShots; ++k) {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            bd.linearVelocity = SwarmLayout::shotVelocity(k);
            b2Body* b = world.CreateBody(&bd);
            b->CreateFixture(&sfd);
            shots.push_back(b);
        }
    }

    // One frame; the allies' search is timed where it happens, inside it.
    void frame(int n) {
        const b2Vec2 target = SwarmLayout::target(n);
        for (b2Body* b : chasers) {
            b2Vec2 d = target - b->GetPosition();
            const float l = d.Length();
            b->SetLinearVelocity(l > 0 ? (kSwarmChaseSpeed / l) * d : b2Vec2_zero);
        }
        for (b2Body* b : shots) {
            b2Vec2 p = b->GetPosition();
            if (layout.wrap(p)) b->SetTransform(p, 0);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int j = 0; j < kSwarmAllies; ++j) found += query.search(world, SwarmLayout::ally(j)) != nullptr;
        searchMicroseconds =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        world.Step(kSwarmStep, 8, 3);
    }

    SwarmLayout layout;
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> chasers;
    std::vector<b2Body*> shots;
    QueryNearest query;
    int found = 0;  // keeps the searches from being optimised away
    double searchMicroseconds = 0;
};

}  // namespace pb::bench
