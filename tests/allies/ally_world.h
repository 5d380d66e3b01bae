#pragma once

#include <fstream>
#include <string>

#include "enemies/enemy_world.h"

namespace pb::test {

// A level for ally components: enemies to hunt, and besides the enemies' probe controller a second
// one whose "shoot" and "spinyAttack" are booleans, for the allies that switch their attack.
struct AllyWorld : EnemyWorld {
    AllyWorld() {
        std::ofstream(folder / "switches.json") << R"({
            "entry": "idle",
            "bools": { "shoot": false, "spinyAttack": false },
            "states": { "idle": { "loop": true, "length": 1 } }
        })";
    }

    Animator& addAnimator(GameObject& o, const char* controller) {
        world.beginConstruction();
        Animator& a = o.AddComponent<Animator>();
        a.controller = controller;
        world.endConstruction();
        return a;
    }

    GameObject& addTagged(Vec2 position, const char* tag = "Enemy") {
        GameObject& o = addTarget("enemy", position);
        o.setTag(tag);
        return o;
    }
};

}  // namespace pb::test
