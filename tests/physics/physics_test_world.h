#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb::test {

// Writes every contact report it gets as "<own object> enter|exit <other object>" (collisions as
// "hit" / "unhit"), and runs an optional hook on each enter.
class ContactRecorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider2D& other)> onEnter;

    void OnTriggerEnter2D(Collider2D& other) override {
        write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { write("exit", other); }
    void OnCollisionEnter2D(Collider2D& other) override { write("hit", other); }
    void OnCollisionExit2D(Collider2D& other) override { write("unhit", other); }

private:
    void write(const char* what, Collider2D& other) {
        log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

struct ColliderShapeDesc {
    ColliderShape shape = ColliderShape::Circle;
    Vec2 size{1, 1};
    float radius = 0.25f;
    bool trigger = false;
};

class PhysicsTest : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }

    // Everything is built inside a construction batch, as the loader does, so that the body and the
    // fixture are made from the fields set here.
    GameObject& object(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
        world.beginConstruction();
        GameObject& o = world.CreateObject(name, parent);
        o.setPosition(position);
        world.endConstruction();
        return o;
    }
    Rigidbody2D& addBody(GameObject& o, BodyType type = BodyType::Dynamic, float mass = 1) {
        world.beginConstruction();
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.bodyType = type;
        rb.mass = mass;
        world.endConstruction();
        return rb;
    }
    Collider2D& addCollider(GameObject& o, ColliderShapeDesc shapeDesc = {}) {
        world.beginConstruction();
        auto& c = o.AddComponent<Collider2D>();
        c.shape = shapeDesc.shape;
        c.size = shapeDesc.size;
        c.radius = shapeDesc.radius;
        c.isTrigger = shapeDesc.trigger;
        world.endConstruction();
        return c;
    }
    ContactRecorder& record(GameObject& o) {
        auto& r = o.AddComponent<ContactRecorder>();
        r.log = &log;
        return r;
    }
    // A still, bodiless trigger box and a dynamic circle that both record their reports.
    GameObject& zoneAt(Vec2 position, const std::string& name = "zone") {
        GameObject& z = object(name, position);
        addCollider(z, {ColliderShape::Box, {1, 1}, 0, true});
        record(z);
        return z;
    }
    GameObject& shipAt(Vec2 position, Vec2 velocity = {}, const std::string& name = "ship") {
        GameObject& s = object(name, position);
        addBody(s).setVelocity(velocity);
        addCollider(s);
        record(s);
        return s;
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    World world;
    CollisionLayers layers;
    PhysicsWorld physics{world, layers};
    std::vector<std::string> log;
};

}  // namespace pb::test
