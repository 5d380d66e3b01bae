#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/game_types.h"

namespace pb::test {

// A template made in code whose copies carry a name and a tag. Copies are turned, so a copy that a
// spawner put down with no rotation shows it.
class TaggedTemplate final : public ObjectTemplate {
public:
    TaggedTemplate(std::string name, std::string tag = {}) : name_(std::move(name)), tag_(std::move(tag)) {}
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& copy = world.CreateObject(name_, parent);
        if (!tag_.empty()) copy.setTag(tag_);
        copy.setRotation(45);
        return copy;
    }
    Prefab prefab() const { return Prefab{this}; }

private:
    std::string name_;
    std::string tag_;
};

// A bare level for spawners: objects by tag, nothing else. Statics start fresh for each world unless
// a test keeps them to carry a spawner's decision into the next level.
struct SpawnerWorld {
    enum class Statics { Fresh, Kept };
    explicit SpawnerWorld(Statics statics = Statics::Fresh) {
        if (statics == Statics::Fresh) resetGameStatics();
    }

    std::vector<GameObject*> addTagged(std::string_view tag, int count) {
        std::vector<GameObject*> made;
        for (int i = 0; i < count; ++i) {
            GameObject& o = world.CreateObject(std::string(tag));
            o.setTag(tag);
            made.push_back(&o);
        }
        return made;
    }
    GameObject& addPoint(Vec2 position) {
        GameObject& o = world.CreateObject("spawnPoint");
        o.setPosition(position);
        return o;
    }
    size_t countNamed(std::string_view name) const {
        size_t n = 0;
        for (const auto& o : world.objects()) n += o->name() == name && !o->destroyRequested();
        return n;
    }
    void frame(float seconds = 0.1f) { world.step(seconds); }
    void frames(int n, float seconds = 0.1f) {
        for (int i = 0; i < n; ++i) frame(seconds);
    }

    World world;
};

// A game host over a small campaign (menu, level1 to level3) with its saved settings in a folder of
// its own, for what needs scenes and saved progress.
class CampaignTest : public testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        folder = std::filesystem::path(testing::TempDir()) /
                 ("campaign-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        stop();
        std::filesystem::remove_all(folder);
        resetGameStatics();
    }

    // Starts the host in the scene with this build index.
    void start(int buildIndex) {
        host = std::make_unique<GameHost>(
            GameHost::Options{PB_SOURCE_DIR "/tests/level/fixtures/campaign", 1, folder},
            std::make_unique<HeadlessAudio>(""));
        ASSERT_TRUE(host->ok());
        ASSERT_TRUE(host->scenes().loadFirst(buildIndex).empty());
        frontend = std::make_unique<Frontend>(*host);
    }
    // The game ends, saving what it has.
    void stop() {
        frontend.reset();
        host.reset();
    }
    World& world() { return host->world(); }
    SettingsStore& settings() { return *host->settings(); }
    void frame() { frontend->frame(1.0f / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Whether the scene running is a fresh copy: the object a test adds is gone.
    GameObject& addMarker() { return world().CreateObject("marker"); }
    bool markerLeft() const { return host->world().Find("marker") != nullptr; }

    std::filesystem::path folder;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Frontend> frontend;
};

}  // namespace pb::test
