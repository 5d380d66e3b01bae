#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/data/content_error.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_reader.h"

namespace pb {

class TemplateLibrary;

// A scene loading in the background. Progress rises over the frames it takes: 0.3 once the file is
// read, 0.6 once it is parsed, 0.9 once it is checked, 1 once it is the active scene.
class AsyncSceneLoad {
public:
    const std::string& scene() const { return reader_.name(); }
    float progress() const { return progress_; }
    // True once the scene is active, or once the load has failed.
    bool isDone() const { return done_; }
    bool failed() const { return !errors_.empty(); }
    const ContentErrors& errors() const { return errors_; }

private:
    friend class SceneManager;
    AsyncSceneLoad(TemplateLibrary& templates, std::string scene, int buildIndex)
        : reader_(templates, std::move(scene)), buildIndex_(buildIndex) {}

    SceneReader reader_;
    int buildIndex_;
    int stepsDone_ = 0;
    float progress_ = 0;
    bool done_ = false;
    ContentErrors errors_;
};

// Which scene is running and how the game moves to another. Scenes are named by their place in the
// build list. A load replaces every object not kept across loads, and only ever a scene that passed
// its check: a scene with errors is reported (log and lastErrors) and the current one keeps running.
// The manager is the world's SceneManager service for as long as it lives, which must not be longer
// than the world's.
class SceneManager : private WorldSystem {
public:
    SceneManager(World& world, TemplateLibrary& templates, BuildList buildList);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The running scene; empty and -1 before the first load.
    const std::string& activeScene() const { return active_; }
    int buildIndex() const { return activeIndex_; }
    const BuildList& buildList() const { return buildList_; }
    // The templates scenes are checked against, for reading a scene without loading it.
    TemplateLibrary& templates() const { return templates_; }

    // Start-up: loads at once and hands back the errors (empty on success) instead of logging them.
    ContentErrors loadFirst(std::string_view scene);
    ContentErrors loadFirst(int buildIndex);

    // Loads at the end of this frame. A later request in the same frame, or one that follows a
    // background load still running, replaces the earlier one.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view scene);
    // Reads and checks the scene over the next frames, one step a frame, and makes it the active scene
    // at the end of the frame in which the check passed.
    std::shared_ptr<const AsyncSceneLoad> LoadSceneAsync(int buildIndex);

    // Runs just before the objects of the old scene are removed.
    void setBeforeSceneChange(std::function<void()> hook) { beforeSceneChange_ = std::move(hook); }
    // The errors of the last load that failed; cleared by a load that succeeds.
    const ContentErrors& lastErrors() const { return lastErrors_; }

private:
    struct Request {
        std::string scene;
        int buildIndex;
    };

    void endOfFrame() override;
    std::optional<Request> locate(int buildIndex, ContentErrors& errors) const;
    std::optional<Request> locate(std::string_view scene, ContentErrors& errors) const;
    void request(Request request);
    void runRequest();
    void stepBackgroundLoad();
    void supersedeBackgroundLoad(const std::string& by);
    void activate(const SceneDescription& scene, int buildIndex);
    // Logs a failed load of `what` ("scene \"level1\"", "build index 7") and keeps its errors.
    void report(const std::string& what, ContentErrors errors);

    World& world_;
    TemplateLibrary& templates_;
    BuildList buildList_;
    std::string active_;
    int activeIndex_ = -1;
    std::optional<Request> requested_;
    bool requestQueued_ = false;
    std::shared_ptr<AsyncSceneLoad> background_;
    std::function<void()> beforeSceneChange_;
    ContentErrors lastErrors_;
    // Actions queued with the world may outlive the manager; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pb
