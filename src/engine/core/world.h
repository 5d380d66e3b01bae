#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/string_hash.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"

namespace pb {

struct OperationInfo;

// An engine subsystem stepped by the world: physics is one. Hooks run at fixed points of the frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // At the start of every frame, once the clock has advanced and before any Start: outside
    // services (adverts, purchases) deliver their reports here, on the main thread.
    virtual void startOfFrame() {}
    // After FixedUpdate on every behaviour, once per fixed step.
    virtual void fixedStep(float /*dt*/) {}
    // At the end of the frame, after OnDestroy and the components' own clean-up of every object being
    // removed, before their memory is freed: the last moment a report may still name them.
    virtual void beforeFree(std::span<GameObject* const> /*dying*/) {}
    // Once a frame, after the end-of-frame removals and before the atEndOfFrame actions: work that
    // is spread over frames (a background scene load) takes its next step here.
    virtual void endOfFrame() {}
    // Once a scene is built (World::keepRoomForAsManyAgain): the lists the frame fills set aside
    // room for twice what the scene holds.
    virtual void keepRoomForAsManyAgain() {}
};

// Owns every GameObject of the running game and drives the frame:
//   Start -> fixed steps (FixedUpdate, physics, trigger reports) -> Update -> scheduled calls and
//   routines -> LateUpdate -> end of frame (removals, OnDestroy, requested scene load).
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- clock and random numbers ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    TagTable& tags() { return tags_; }
    const TagTable& tags() const { return tags_; }

    // ---- objects ----
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // The same with a name that outlives the world (one from internName), shared rather than copied:
    // a template's copies take no room for their names.
    GameObject& CreateObjectNamed(const std::string& keptName, GameObject* parent = nullptr);
    // A copy of a template at a world position; with no rotation given the copy keeps the template's.
    GameObject& Instantiate(const ObjectTemplate& tmpl, Vec2 position,
                            std::optional<float> rotation = std::nullopt, GameObject* parent = nullptr);
    // The spawns of content (shots, effects, enemies) go through this one, which refuses a spawn, with
    // one log line a frame naming the template, once kMaxLiveObjects objects are alive or
    // kMaxSpawnsPerFrame copies were made this frame: a template that spawns itself cannot eat the
    // memory of the device. Null when refused or for an empty prefab.
    static constexpr size_t kMaxLiveObjects = 20'000;
    static constexpr size_t kMaxSpawnsPerFrame = 256;
    GameObject* Instantiate(Prefab prefab, Vec2 position, std::optional<float> rotation = std::nullopt,
                            GameObject* parent = nullptr);
    // Removal happens at the end of the frame (or of the frame in which `delay` game seconds ran out).
    void Destroy(GameObject* object, float delay = 0);
    void DontDestroyOnLoad(GameObject& object);

    // Objects built between begin and end get Awake only when the outermost batch ends, once every
    // object and field of the batch is in place (scene loads and template copies use this).
    void beginConstruction();
    void endConstruction();

    // ---- finding ----
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* FindWithTag(TagId tag) const;
    // Active objects with the tag; the view is invalidated by any activation, tag change or removal.
    std::span<GameObject* const> tagged(TagId tag) const;
    std::span<GameObject* const> tagged(std::string_view tag) const;
    // Those of tagged(tag) that a BroadPhase search may miss (see GameObject::foundByBroadPhase), in
    // no particular order; invalidated as tagged's view is, and when that flag changes.
    std::span<GameObject* const> taggedOutsideBroadPhase(TagId tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    size_t CountWithTag(std::string_view tag) const;
    size_t CountWithTag(TagId tag) const { return tagged(tag).size(); }
    GameObject* Find(std::string_view name) const;  // an active object with this name
    // The objects bearing one name, kept current as objects come, go and are renamed: a caller
    // asking after the same name every frame takes this once and reads it with FindIn. A name's
    // first asking walks the world; every later one is a look-up.
    using Named = std::vector<GameObject*>;
    const Named& named(std::string_view name) const;
    // What Find answers for the name of `objects`: the active one the world holds first.
    static GameObject* FindIn(const Named& objects);

    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : componentsOfType(typeIdOf<T>()))
            if (c->gameObject().activeInHierarchy()) return static_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : componentsOfType(typeIdOf<T>()))
            if (c->gameObject().activeInHierarchy()) found.push_back(static_cast<T*>(c));
        return found;
    }
    std::span<Component* const> componentsOfType(TypeId type) const;
    size_t createdCount(TypeId type) const;
    // (type, live count, created count) for every type seen in this world.
    std::vector<std::tuple<TypeId, size_t, size_t>> componentCounts() const;

    // ---- watching the hierarchy ----
    // For a walk over part of the hierarchy that is kept from frame to frame (the UI's layout): the
    // walker marks the objects it took in, and the count of changes to them goes up whenever one of
    // them is shown or hidden, gains or loses a child, moves elsewhere in the hierarchy, is given a
    // component or is removed. Starting a watch forgets every mark; one walker watches a world.
    void startHierarchyWatch() { ++watchStamp_; }
    void watch(GameObject& object);
    uint64_t watchedChanges() const { return watchedChanges_; }

    std::span<const std::unique_ptr<GameObject>> objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    // ---- the frame ----
    void step(float realDeltaTime);
    // Runs at the end of this frame, after the removals (a scene load, say).
    void atEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }
    // Removes every object not kept across loads, at once; only for the end of a frame.
    void removeAllButKept();
    // Removes every object at once, kept ones too (shutting down, before the systems go).
    void clear();
    // Once a scene is built: sets aside memory and lists for as many objects again as there are, so
    // the scene's busiest moments grow into kept room instead of reaching the heap in a frame.
    void keepRoomForAsManyAgain();
    // FNV-style hash of the transforms, active flags and number fields of every object, for determinism.
    uint64_t stateHash() const;

    // ---- systems and services ----
    void addSystem(WorldSystem* system) { systems_.push_back(system); }
    void removeSystem(WorldSystem* system);
    template <class S>
    void provide(S* service) {
        services_[typeIdOf<S>()] = service;
    }
    template <class S>
    S* service() const {
        auto it = services_.find(typeIdOf<S>());
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // ---- scheduled calls and routines (used through Behaviour) ----
    void invoke(Behaviour& owner, const OperationInfo& operation, float delay, float rate, bool repeating);
    void cancelInvokes(const Behaviour& owner, std::string_view operation = {});
    bool isInvoking(const Behaviour& owner, std::string_view operation) const;
    void startRoutine(Behaviour& owner, Routine routine);
    void stopRoutines(const Behaviour& owner);

private:
    friend class GameObject;
    friend class Behaviour;

    struct InvokeEntry {
        double due;
        uint64_t order;
        ObjectId ownerId;
        Behaviour* owner;
        const OperationInfo* operation;
        float rate;
        bool repeating;
        bool cancelled;
    };
    struct RoutineEntry {
        Routine::Handle handle;
        ObjectId ownerId;
        Behaviour* owner;
    };
    struct DelayedDestroy {
        double due;
        ObjectId id;
    };

    // GameObject and Behaviour call these.
    void componentAttached(Component& component);
    // Before a component joins a full list: the list trades its storage for a roomier kept one.
    void roomForOneMore(std::vector<std::unique_ptr<Component>>& components);
    void activeInHierarchyChanged(GameObject& object);
    // Counts a change to `object` (null for none) when it is watched.
    void hierarchyChanged(const GameObject* object);
    void tagChanged(GameObject& object, TagId oldTag);
    void foundByBroadPhaseChanged(GameObject& object);
    void behaviourEnabledChanged(Behaviour& behaviour);

    void renamed(GameObject& object, std::string name);
    GameObject& adopt(std::unique_ptr<GameObject> owned, GameObject* parent);
    // A name's list is made the first time the name is asked after; objects join it from then on.
    Named& nameList(std::string_view name) const;
    void joinNamed(GameObject& object);
    void leaveNamed(GameObject& object);
    void addToTagIndex(GameObject& object);
    void removeFromTagIndex(GameObject& object, TagId tag);
    void wake(Behaviour& behaviour);
    void enableIfActive(Behaviour& behaviour);
    void disable(Behaviour& behaviour);

    void runStarts();
    void runFixedSteps();
    void runInvokes();
    void runRoutines();
    void runDelayedDestroys();
    void removeRequested();
    void removeNow(std::span<GameObject* const> roots);

    Time time_;
    Random random_;
    TagTable tags_;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t spawnsThisFrame_ = 0;
    uint64_t refusalLoggedFrame_ = UINT64_MAX;
    uint64_t nextSerial_ = 0;
    std::vector<std::vector<GameObject*>> tagIndex_;
    std::vector<std::vector<GameObject*>> outsideBroadPhase_;  // by tag, as tagIndex_
    // By name, in no order, for the names asked after; a list stays, empty, when its objects are gone.
    mutable std::unordered_map<std::string, Named, StringHash, std::equal_to<>> named_;
    std::vector<Behaviour*> behaviours_;  // creation order; removed ones are nulled, then compacted
    // Beside each of behaviours_: the per-frame hooks it takes part in once started, 0 before and once
    // removed. The frame's loops read this dense row and touch only the behaviours they call.
    std::vector<uint8_t> runningHooks_;
    size_t removedBehaviours_ = 0;
    std::vector<Behaviour*> startQueue_;
    // By TypeId, which is small and dense: every component attached and removed looks its type up.
    std::vector<std::vector<Component*>> byType_;
    std::vector<size_t> created_;

    int constructionDepth_ = 0;
    std::vector<Component*> constructed_;

    std::vector<GameObject*> destroyRequests_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // Lists a frame fills and empties again, kept with their room so that a warm frame does not
    // reach the heap. A call that finds its list taken (a nested one) simply makes another.
    std::vector<Behaviour*> startingSpare_;
    std::vector<GameObject*> markStack_;
    std::vector<GameObject*> removingSpare_;
    std::vector<GameObject*> dyingSpare_;
    std::vector<ObjectId> dueDestroys_;
    std::vector<size_t> dueInvokes_;
    // The emptied lists of removed objects, with their room, for the objects that outgrow theirs.
    static constexpr size_t kMaxSpareLists = 1024;
    std::vector<std::vector<std::unique_ptr<Component>>> spareComponentLists_;
    std::vector<std::vector<GameObject*>> spareChildLists_;
    std::vector<InvokeEntry> invokes_;
    uint64_t invokeOrder_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<std::function<void()>> endOfFrame_;

    std::vector<WorldSystem*> systems_;
    std::unordered_map<TypeId, void*> services_;

    uint32_t watchStamp_ = 1;  // objects start unmarked, at 0
    uint64_t watchedChanges_ = 0;
};

inline void World::watch(GameObject& object) {
    object.watchStamp_ = watchStamp_;
}

inline void World::hierarchyChanged(const GameObject* object) {
    if (object && object->watchStamp_ == watchStamp_) ++watchedChanges_;
}

}  // namespace pb
