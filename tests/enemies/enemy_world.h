#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "combat/combat_world.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_library.h"
#include "engine/physics/rigidbody2d.h"
#include "game/combat/ally_health.h"
#include "game/player/bar.h"

namespace pb::test {

// A level for enemy components: the player, allies, and animators on a controller with every
// parameter the enemies set and no transitions, so whatever a component sets stays readable.
struct EnemyWorld : CombatWorld {
    EnemyWorld() : folder(freshFolder()), probes(folder) {
        std::ofstream(folder / "probe.json") << R"({
            "entry": "idle",
            "bools": { "spinyAttack": false, "isShooting": false, "isWalking": false },
            "triggers": ["walk", "shoot", "chop", "hit"],
            "states": { "idle": { "loop": true, "length": 1 } }
        })";
        world.provide<AnimatorLibrary>(&probes);
    }
    ~EnemyWorld() {
        world.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The player as levels have it: named, tagged and carrying its health.
    GameObject& addPlayer(Vec2 position = {}) {
        GameObject& o = addTarget("defaultCharacter", position);
        o.setTag("Player");
        o.AddComponent<bar>();
        return o;
    }
    int playerHealth(const GameObject& player) const { return player.GetComponent<bar>()->currentHealth; }

    GameObject& addAlly(int health = 100, Vec2 position = {}) {
        GameObject& o = addTarget("ally", position);
        o.AddComponent<aidDamage2>().health = health;
        o.GetComponent<aidDamage2>()->deathEffect = effect();
        return o;
    }
    // Allies retire once nothing hostile is left; this keeps the level going.
    void keepLevelGoing() { world.CreateObject("base").setTag("powerPacks"); }

    Animator& addAnimator(GameObject& o) {
        world.beginConstruction();
        Animator& a = o.AddComponent<Animator>();
        a.controller = "probe";
        world.endConstruction();
        return a;
    }

    static std::filesystem::path freshFolder() {
        static std::atomic<int> count{0};
        auto path = std::filesystem::temp_directory_path() /
                    ("pb-enemy-animators-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::create_directories(path);
        return path;
    }

    std::filesystem::path folder;
    AnimatorLibrary probes;
};

// A template whose copies are projectiles with a body to push.
class BodyTemplate final : public ObjectTemplate {
public:
    explicit BodyTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& copy = world.CreateObject(name_, parent);
        copy.AddComponent<Rigidbody2D>().mass = 2;
        return copy;
    }

private:
    std::string name_;
};

}  // namespace pb::test
