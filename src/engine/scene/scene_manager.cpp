/*
 * Moves the world from one scene to the next without giving up the old one until the new one has
 * passed its check. A build index or name is resolved through the build list, the file is read and
 * checked, and then the old objects go and the new ones are built by activate. LoadScene does this
 * in one callback at the end of the frame, while LoadSceneAsync leaves a load in background_ for
 * endOfFrame to advance. Starting either kind drops what the other had pending, so requested_ and
 * background_ are not both set.
 */
#include "engine/scene/scene_manager.h"

#include <spdlog/spdlog.h>

#include "engine/data/content_path.h"
#include "engine/scene/template_library.h"

namespace pb {

namespace {
// Indexed by the step just finished. The last value shows only during the change itself, to the
// hook or an Awake, because the same call goes on to set 1.
constexpr float kProgressAfterStep[] = {0.3f, 0.6f, 0.9f};
}

SceneManager::SceneManager(World& world, TemplateLibrary& templates, BuildList buildList)
    : world_(world), templates_(templates), buildList_(std::move(buildList)) {
    templates_.content().registerTags(world_.tags());
    world_.provide<SceneManager>(this);
    world_.addSystem(this);
}

SceneManager::~SceneManager() {
    world_.removeSystem(this);
    // Another manager may have taken over the service since; its registration must stay.
    if (world_.service<SceneManager>() == this) world_.provide<SceneManager>(nullptr);
}

std::optional<SceneManager::Request> SceneManager::locate(int buildIndex, ContentErrors& errors) const {
    const std::string& scene = buildList_.name(buildIndex);
    if (!scene.empty()) return Request{scene, buildIndex};
    errors.push_back({displayPath(templates_.content().folder() / "build.json"),
                      0,
                      0,
                      {},
                      "no scene has build index " + std::to_string(buildIndex) + " (the list holds " +
                          std::to_string(buildList_.size()) + ")"});
    return std::nullopt;
}

std::optional<SceneManager::Request> SceneManager::locate(std::string_view scene,
                                                          ContentErrors& errors) const {
    const int index = buildList_.indexOf(scene);
    if (index >= 0) return Request{std::string(scene), index};
    errors.push_back({displayPath(templates_.content().folder() / "build.json"),
                      0,
                      0,
                      {},
                      "scene \"" + std::string(scene) + "\" is not in the build list"});
    return std::nullopt;
}

// Goes around the request queue: no beforeSceneChange_ call, and a failure leaves lastErrors_ as
// it was. The world is emptied only after the read has succeeded.
ContentErrors SceneManager::loadFirst(std::string_view scene) {
    ContentErrors errors;
    auto found = locate(scene, errors);
    if (!found) return errors;
    SceneReader reader(templates_, found->scene);
    if (!reader.read()) return reader.errors();
    world_.removeAllButKept();
    activate(reader.scene(), found->buildIndex);
    return {};
}

// Passes on just the name, so the active index is the one the other overload looks up again.
ContentErrors SceneManager::loadFirst(int buildIndex) {
    ContentErrors errors;
    auto found = locate(buildIndex, errors);
    return found ? loadFirst(found->scene) : errors;
}

// An index that is not in the list is reported and leaves a pending request or background load
// untouched.
void SceneManager::LoadScene(int buildIndex) {
    ContentErrors errors;
    if (auto found = locate(buildIndex, errors)) return request(std::move(*found));
    report("build index " + std::to_string(buildIndex), std::move(errors));
}

void SceneManager::LoadScene(std::string_view scene) {
    ContentErrors errors;
    if (auto found = locate(scene, errors)) return request(std::move(*found));
    report("scene \"" + std::string(scene) + "\"", std::move(errors));
}

void SceneManager::request(Request request) {
    supersedeBackgroundLoad(request.scene);
    requested_ = std::move(request);
    // One callback serves the whole frame and reads requested_ when it runs: asking for A, then B,
    // loads B once.
    if (requestQueued_) return;
    requestQueued_ = true;
    world_.atEndOfFrame([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) runRequest();
    });
}

void SceneManager::runRequest() {
    // The flag and the request are both cleared before the load, so that a LoadScene called from a
    // new object's Awake queues a callback of its own instead of being lost.
    requestQueued_ = false;
    // LoadSceneAsync may have withdrawn the request after the callback was queued.
    if (!requested_) return;
    Request request = std::move(*requested_);
    requested_.reset();
    SceneReader reader(templates_, request.scene);
    if (!reader.read()) return report("scene \"" + request.scene + "\"", reader.errors());
    if (beforeSceneChange_) beforeSceneChange_();
    world_.removeAllButKept();
    activate(reader.scene(), request.buildIndex);
}

std::shared_ptr<const AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    ContentErrors errors;
    auto found = locate(buildIndex, errors);
    // The constructor is private to this friend class, which rules out make_shared. An unknown
    // index still gets a handle, already done and failed, so callers need no null check.
    auto load = std::shared_ptr<AsyncSceneLoad>(
        new AsyncSceneLoad(templates_, found ? found->scene : std::string(), buildIndex));
    if (!found) {
        load->done_ = true;
        load->errors_ = errors;
        report("build index " + std::to_string(buildIndex), std::move(errors));
        return load;
    }
    supersedeBackgroundLoad(found->scene);
    requested_.reset();
    background_ = load;
    return load;
}

void SceneManager::endOfFrame() {
    if (background_) stepBackgroundLoad();
}

void SceneManager::stepBackgroundLoad() {
    // This reference keeps the load, and the reader used below, alive after background_ is reset,
    // even if the caller has dropped its handle.
    std::shared_ptr<AsyncSceneLoad> load = background_;
    SceneReader& reader = load->reader_;
    const int step = load->stepsDone_++;
    // Steps 0, 1 and 2 fall in successive frames. A good load shows 0.3, then 0.6, and reaches 1
    // in the third; a failed step leaves progress where it was.
    const bool ok = step == 0 ? reader.readText() : step == 1 ? reader.parse() : reader.check();
    if (ok) load->progress_ = kProgressAfterStep[step];
    if (ok && step < 2) return;
    // Over before the change itself: the new scene's Awake may start another background load.
    background_.reset();
    if (!ok) {
        load->done_ = true;
        load->errors_ = reader.errors();
        return report("scene \"" + load->scene() + "\"", reader.errors());
    }
    if (beforeSceneChange_) beforeSceneChange_();
    world_.removeAllButKept();
    activate(reader.scene(), load->buildIndex_);
    load->progress_ = 1;
    load->done_ = true;
}

// The added error is what makes failed() true for whoever holds the handle. It does not pass
// through report, so lastErrors_ keeps its contents.
void SceneManager::supersedeBackgroundLoad(const std::string& by) {
    if (!background_) return;
    spdlog::warn("background load of scene \"{}\" given up for a load of \"{}\"", background_->scene(), by);
    background_->errors_.push_back({displayPath(templates_.content().sceneFile(background_->scene())),
                                    0,
                                    0,
                                    {},
                                    "given up for a load of scene \"" + by + "\""});
    background_->done_ = true;
    background_.reset();
}

// Last stage of each kind of load. The caller has already removed the old objects and must keep
// the reader that owns `scene` alive until the build returns.
void SceneManager::activate(const SceneDescription& scene, int buildIndex) {
    // Set first: the new objects' Awake may ask which scene they are in.
    active_ = scene.name;
    activeIndex_ = buildIndex;
    lastErrors_.clear();
    scene.build(world_);
    world_.keepRoomForAsManyAgain();
    spdlog::info("scene \"{}\" (build index {}) loaded", active_, activeIndex_);
}

void SceneManager::report(const std::string& what, ContentErrors errors) {
    for (const ContentError& e : errors) spdlog::error("{}", e.text());
    const size_t n = errors.size();
    if (active_.empty())
        spdlog::error("{} not loaded ({} error{})", what, n, n == 1 ? "" : "s");
    else
        spdlog::error("{} not loaded ({} error{}); scene \"{}\" keeps running", what, n, n == 1 ? "" : "s",
                      active_);
    lastErrors_ = std::move(errors);
}

}  // namespace pb
