#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "engine/physics/rigidbody2d.h"
#include "support/game_world.h"

namespace pb::test {

// A projectile template made in code: a named object with a dynamic body, so that without a physics
// world an impulse shows up as the copy's velocity (impulse / mass).
class ShotTemplate final : public ObjectTemplate {
public:
    explicit ShotTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& copy = world.CreateObject(name_, parent);
        copy.AddComponent<Rigidbody2D>().mass = 1;
        return copy;
    }
    Prefab prefab() const { return Prefab{this}; }

private:
    std::string name_;
};

// A level with its sound registry and camera, nothing played yet; game time is already past 0.
struct PlayerWorld : GameWorld {
    PlayerWorld() {
        addServices();
        audio.clearPlays();
    }

    std::vector<std::string> sounds() const { return audio.clipsPlayed(); }

    // An object built in one batch, as a scene load builds one: its components wake with their
    // fields in place.
    template <class Fill>
    GameObject& build(std::string name, Fill&& fill, GameObject* parent = nullptr) {
        world.beginConstruction();
        GameObject& o = world.CreateObject(std::move(name), parent);
        fill(o);
        world.endConstruction();
        return o;
    }
    // An object with an animator on the player's controller.
    GameObject& animated(std::string name, GameObject* parent = nullptr) {
        return build(
            std::move(name), [](GameObject& o) { o.AddComponent<Animator>().controller = "player"; }, parent);
    }
    GameObject& point(std::string name, Vec2 position, float rotation, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(std::move(name), parent);
        o.setPosition(position);
        o.setRotation(rotation);
        return o;
    }

    std::vector<GameObject*> named(std::string_view name) const {
        std::vector<GameObject*> found;
        for (const auto& o : world.objects())
            if (o->name() == name && !o->destroyRequested()) found.push_back(o.get());
        return found;
    }
    size_t countNamed(std::string_view name) const { return named(name).size(); }
};

// Degrees that turn an object's up direction to point right.
inline constexpr float kUpPointsRight = -90;

}  // namespace pb::test
