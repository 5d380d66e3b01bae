// What the world benchmarks build their worlds from.
#pragma once

#include <string>

#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace pb::bench {

// A template made in code: an object with a couple of children, like a small enemy.
class SmallEnemyTemplate final : public ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& root = world.CreateObject(name_, parent);
        root.setTag("Enemy");
        world.CreateObject("healthBar", &root);
        world.CreateObject("shadow", &root);
        return root;
    }

private:
    std::string name_ = "enemy";
};

// A world with `count` objects, one in ten tagged "Enemy".
inline void populate(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.CreateObject("o");
        o.setTag(i % 10 == 0 ? "Enemy" : "Scenery");
    }
}

}  // namespace pb::bench
