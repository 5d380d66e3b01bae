/*
 * Supplies the components, fixture paths and throwaway content folders that the scene tests share.
 * registerTestTypes enters the components in the type registry under the names that scene and
 * template files use, and has to run before such a file is read. TestProbe then exposes its fields
 * and operations through describe, so a test can set them from JSON and inspect the result in C++.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/data/content_error.h"
#include "engine/physics/collision_layers.h"
#include "engine/scene/content_root.h"

namespace pb::test {

// A component with a field of every kind, which also notes what its fields held when Awake ran.
class TestProbe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 offset{};
    Color tint{};
    Ref<GameObject> target;
    Ref<TestProbe> partner;
    Prefab effect;
    Binding onHit;
    std::vector<Ref<GameObject>> points;
    std::vector<int> numbers;
    std::vector<Binding> calls;

    // These four are left out of describe, so files cannot set them; they only record what the
    // operations and Awake did.
    int total = 0;
    std::string said;
    // Starts at -1 so that an Awake that never ran differs from one that saw a count of 0.
    int countAtAwake = -1;
    bool targetAtAwake = false;

    void Awake() override {
        countAtAwake = count;
        targetAtAwake = target.get() != nullptr;
    }
    void Ping() { ++total; }
    void Add(int n) { total += n; }
    void Say(const std::string& text) { said = text; }

    // The strings are the keys used in files. An operation is named there together with its
    // component, as in "TestProbe.Add".
    static void describe(TypeBuilder<TestProbe>& t) {
        t.field("flag", &TestProbe::flag)
            .field("count", &TestProbe::count)
            .field("speed", &TestProbe::speed)
            .field("label", &TestProbe::label)
            .field("offset", &TestProbe::offset)
            .field("tint", &TestProbe::tint)
            .field("target", &TestProbe::target)
            .field("partner", &TestProbe::partner)
            .field("effect", &TestProbe::effect)
            .field("onHit", &TestProbe::onHit)
            .field("points", &TestProbe::points)
            .field("numbers", &TestProbe::numbers)
            .field("calls", &TestProbe::calls)
            .operation("Ping", &TestProbe::Ping)
            .operation("Add", &TestProbe::Add)
            .operation("Say", &TestProbe::Say);
    }
};

// A component with nothing to set.
class TestMarker : public Component {};

// Fixtures call this before each test, so within one process the same names are added repeatedly.
inline void registerTestTypes() {
    TypeRegistry::instance().add<TestProbe>("TestProbe");
    TypeRegistry::instance().add<TestMarker>("TestMarker");
}

inline CollisionLayers testLayers() {
    CollisionLayers layers;
    layers.add("Player");
    layers.add("Enemy");
    return layers;
}

inline std::filesystem::path fixtureFolder() {
    // PB_SOURCE_DIR must be a string literal set by the build, since it is joined to the path at
    // compile time.
    return PB_SOURCE_DIR "/tests/fixtures/scene";
}

// A content folder of the test's own under the temporary directory, removed when the test ends.
class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter
        // separates folders within one process.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pb_scene_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        // Clears leftovers of an earlier run that had the same process id.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        write("tags.json", R"(["Player", "Enemy", "powerPacks", "Untagged"])");
    }
    ~TempContent() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, as an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(folder_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    void write(const std::string& relative, const std::string& text) const {
        auto path = folder_ / relative;
        // Opening a file does not create its folders, so nested paths such as
        // "templates/ui/widget.json" need this first.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text can be read back
        // as soon as write returns.
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path folder_;
};

inline std::string joined(const ContentErrors& errors) {
    std::string s;
    for (const auto& e : errors) s += e.text() + "\n";
    return s;
}

}  // namespace pb::test
