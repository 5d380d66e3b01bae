#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animator_library.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/content_error.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_root.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_library.h"
#include "engine/ui/player_notices.h"

namespace pb {

// Everything a running game stands on, wired in the one right order: the content folder (layers,
// tags, build list, templates), the world with its physics and scene manager, and an audio backend.
// The executable, the end-to-end tests and the benchmarks all start the game through this, and run
// its frames through a Frontend.
class GameHost {
public:
    struct Options {
        std::filesystem::path content;
        uint64_t seed = 1;
        // Where the saved settings live; empty keeps them in memory only (tests, benchmarks).
        std::filesystem::path dataFolder;
        // Another process writes the data folder: the settings are read, never written.
        bool readOnly = false;
    };

    // Reads the content tables; `errors()` says what was wrong with them (the host is then unusable).
    GameHost(Options options, std::unique_ptr<Audio> audio);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    bool ok() const { return errors_.empty(); }
    const ContentErrors& errors() const { return errors_; }

    // Writes unsaved settings now: the app calls this when it is paused or sent to the background.
    void saveSettings();
    // Saves and removes every object; the host is then finished.
    void shutdown();

    World& world() { return *world_; }
    SettingsStore* settings() { return settings_.get(); }
    Application& application() { return application_; }
    Audio& audio() { return *audio_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }
    const ContentRoot& content() const { return *content_; }

private:
    ContentErrors errors_;
    CollisionLayers layers_;
    std::unique_ptr<ContentRoot> content_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<AnimatorLibrary> animators_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<SettingsStore> settings_;
    Application application_;
    PlayerNotices notices_;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace pb
