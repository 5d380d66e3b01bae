#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_library.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb::test {

// What animation events call in these tests.
class EventProbe : public Behaviour {
public:
    int strikes = 0;
    int added = 0;
    void Strike() { ++strikes; }
    void Add(int amount) { added += amount; }
    static void describe(TypeBuilder<EventProbe>& t) {
        t.operation("Strike", &EventProbe::Strike).operation("Add", &EventProbe::Add);
    }
};

// A world with an animator library over a folder of its own, into which tests write controllers.
struct AnimatorWorld {
    static constexpr float kFrame = 0.05f;

    AnimatorWorld() : folder(freshFolder()), library(folder) {
        TypeRegistry::instance().add<EventProbe>("EventProbe");
        world.provide<AnimatorLibrary>(&library);
    }
    ~AnimatorWorld() {
        world.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void write(const std::string& name, const std::string& json) const {
        std::ofstream(folder / (name + ".json")) << json;
    }

    // An object with an animator on `controller`, set before its Awake as a scene load would.
    Animator& animated(const std::string& controller, const std::string& name = "hero") {
        world.beginConstruction();
        GameObject& o = world.CreateObject(name);
        o.AddComponent<EventProbe>();
        Animator& a = o.AddComponent<Animator>();
        a.controller = controller;
        world.endConstruction();
        return a;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    static std::filesystem::path freshFolder() {
        static std::atomic<int> count{0};
        auto path = std::filesystem::temp_directory_path() /
                    ("pb-animators-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::create_directories(path);
        return path;
    }

    std::filesystem::path folder;
    AnimatorLibrary library;
    World world;
};

}  // namespace pb::test
