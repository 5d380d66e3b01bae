/*
 * Keeps the game's objects and their components: makes them, wakes them, runs them frame by frame
 * and frees them. New objects and components are filed in lists by tag, name and type, and many
 * entries remember their own slot so that removal need not search. Inside a construction batch the
 * wake-up callbacks wait until the batch ends. Each step advances the clock, then runs starts,
 * fixed steps, updates, scheduled calls, routines and late updates. Destroy only marks and queues;
 * removeNow does the freeing, which within a step comes after the late updates.
 */
#include "engine/core/world.h"

#include "engine/core/block_pool.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/fnv_hash.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/shown_only.h"

namespace pb {

World& Component::world() const {
    return object_->world();
}

namespace {
// Game time is a sum of float frame times; a due time that equals it on paper may miss it by a
// rounding error, which would push a timer a whole frame late.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// Spare lists are added only while there are fewer than kMaxSpareLists, so with this room reserved
// the outer vectors never have to grow.
World::World(uint64_t seed) : random_(seed) {
    spareComponentLists_.reserve(kMaxSpareLists);
    spareChildLists_.reserve(kMaxSpareLists);
}

// Objects go first, so their OnDisable and OnDestroy still find a working world. Removing a
// behaviour stops its routines, and the loop then frees whatever coroutine frames are left.
World::~World() {
    clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

// Collects roots only, because removeNow gathers the children itself. The keep-on-load mark is not
// consulted, so kept objects go too.
void World::clear() {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent()) roots.push_back(o.get());
    removeNow(roots);
}

// ---------------------------------------------------------------- objects

namespace {
// A full `list` about to grow moves into the most recently kept list that has more room, and leaves
// its own storage kept in its place; what the heap would have done, without the heap. The search
// looks past the small lists that outgrown lists left at the back.
template <class T>
void growIntoSpare(std::vector<T>& list, std::vector<std::vector<T>>& spares) {
    // Example: a list holding 4 of 4, with spares of capacity 16, 8 and 2 from front to back. The
    // search starts at the back, passes over 2 and takes 8; the list goes on with room for 8, and
    // its old storage for 4 stays behind as a spare.
    if (list.size() < list.capacity()) return;
    auto roomy = std::find_if(spares.rbegin(), spares.rend(),
                              [&](const std::vector<T>& s) { return s.capacity() > list.size(); });
    if (roomy == spares.rend()) return;
    // Brought to the back so that the entry can be popped below if it ends up with no storage.
    std::swap(*roomy, spares.back());
    std::vector<T>& spare = spares.back();
    // The chosen capacity exceeds the list's size, so this assignment fits without allocating.
    spare.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.swap(spare);
    spare.clear();
    // A list that had no storage of its own leaves nothing worth keeping in exchange.
    if (spare.capacity() == 0) spares.pop_back();
}
}  // namespace

// Doubles the room of the working lists to suit the present population, so that later spawns and
// removals are less likely to reach the heap. It changes no contents, only capacities and the
// stock of spare lists.
void World::keepRoomForAsManyAgain() {
    for (const auto& o : objects_) {
        if (o->children_.capacity() > 0 && spareChildLists_.size() < kMaxSpareLists)
            spareChildLists_.emplace_back().reserve(o->children_.capacity());
        if (o->components_.capacity() > 0 && spareComponentLists_.size() < kMaxSpareLists)
            spareComponentLists_.emplace_back().reserve(o->components_.capacity());
    }
    // What a fight adds to and takes from as it spawns, kills and schedules: room for as many
    // components of each type again, and for every object to be going, or to have a call due, at once.
    for (auto& list : byType_) list.reserve(2 * list.size());
    behaviours_.reserve(2 * behaviours_.size());
    runningHooks_.reserve(2 * runningHooks_.size());
    const size_t objects = 2 * objects_.size();
    constructed_.reserve(objects);
    for (auto* list : {&startQueue_, &startingSpare_}) list->reserve(objects);
    for (auto* list : {&destroyRequests_, &markStack_, &removingSpare_, &dyingSpare_}) list->reserve(objects);
    delayedDestroys_.reserve(objects);
    dueDestroys_.reserve(objects);
    invokes_.reserve(objects);
    dueInvokes_.reserve(objects);
    BlockPool::keepRoomForAsManyAgain();
    for (WorldSystem* s : systems_) s->keepRoomForAsManyAgain();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return adopt(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))), parent);
}

GameObject& World::CreateObjectNamed(const std::string& keptName, GameObject* parent) {
    return adopt(std::unique_ptr<GameObject>(new GameObject(*this, &keptName)), parent);
}

// Takes ownership and files the object in the lists. The serial records creation order and does
// not change afterwards, which removeNow and stateHash sort by; the live slot is its present place
// in objects_ and moves when removals fill gaps.
GameObject& World::adopt(std::unique_ptr<GameObject> owned, GameObject* parent) {
    GameObject& o = *owned;
    o.serial_ = ++nextSerial_;
    o.liveSlot_ = uint32_t(objects_.size());
    objects_.push_back(std::move(owned));
    joinNamed(o);
    if (parent) {
        hierarchyChanged(parent);
        o.parent_ = parent;
        growIntoSpare(parent->children_, spareChildLists_);
        parent->children_.push_back(&o);
        // The active state must be taken from the parent before the tag index is touched, since
        // that index holds active objects only.
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (o.activeInHierarchy_) addToTagIndex(o);
    return o;
}

// The batch around the build makes Awake see the final position and rotation instead of the
// template's. Called inside an outer batch, this leaves Awake waiting until the outer one ends.
// Without a rotation the one the template gave stays.
GameObject& World::Instantiate(const ObjectTemplate& tmpl, Vec2 position, std::optional<float> rotation,
                               GameObject* parent) {
    beginConstruction();
    GameObject& o = tmpl.build(*this, parent);
    o.setPosition(position);
    if (rotation) o.setRotation(*rotation);
    endConstruction();
    return o;
}

// Returns null for an empty prefab or when a limit is reached, so callers must check the result.
// The limits are applied here only; the overload taking a template neither tests nor counts.
GameObject* World::Instantiate(Prefab prefab, Vec2 position, std::optional<float> rotation,
                               GameObject* parent) {
    if (!prefab) return nullptr;
    if (objects_.size() >= kMaxLiveObjects || spawnsThisFrame_ >= kMaxSpawnsPerFrame) {
        // One warning a frame is enough: a runaway spawner would otherwise log each refused copy.
        if (refusalLoggedFrame_ != time_.frameCount) {
            refusalLoggedFrame_ = time_.frameCount;
            spdlog::warn("refused a copy of the template \"{}\": {}", prefab.tmpl->name(),
                         objects_.size() >= kMaxLiveObjects
                             ? "already " + std::to_string(kMaxLiveObjects) + " objects alive"
                             : std::to_string(kMaxSpawnsPerFrame) + " copies made this frame");
        }
        return nullptr;
    }
    ++spawnsThisFrame_;
    return &Instantiate(*prefab.tmpl, position, rotation, parent);
}

// Null and repeated requests do nothing. A delayed request stores an id and leaves the object
// unmarked, so an immediate Destroy can still overtake it; the stale id then resolves to null when
// its time comes.
void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({time_.time + delay, object->id()});
        return;
    }
    // The whole subtree is marked so that code running later this frame can tell it is going.
    std::vector<GameObject*>& stack = markStack_;
    stack.assign(1, object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
    // Only the top object is queued. removeNow gathers the subtree afresh, so children added in
    // the meantime go with it.
    destroyRequests_.push_back(object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because removeAllButKept looks at roots only; the whole tree
    // around the object is therefore kept.
    object.root().keepOnLoad_ = true;
}

void World::beginConstruction() {
    ++constructionDepth_;
}

void World::endConstruction() {
    // Batches nest, and only the outermost end wakes anything: at depth 2 this call drops to 1 and
    // returns.
    if (--constructionDepth_ > 0) return;
    // Awake may build more objects; those join the list and wake in the same pass.
    for (size_t i = 0; i < constructed_.size(); ++i) {
        Component* c = constructed_[i];
        // activeInHierarchyChanged tells components nothing during a batch, so they hear of their
        // state here. Those on an inactive object are passed over and wake when it is first
        // activated.
        if (c->gameObject().activeInHierarchy()) c->onActiveChanged(true);
        if (auto* b = c->asBehaviour(); b && c->gameObject().activeInHierarchy()) {
            wake(*b);
            enableIfActive(*b);
        }
    }
    constructed_.clear();
}

void World::roomForOneMore(std::vector<std::unique_ptr<Component>>& components) {
    growIntoSpare(components, spareComponentLists_);
}

void World::componentAttached(Component& c) {
    // Both vectors are indexed by type id and must stay the same length. With 5 entries, a
    // component of type 7 makes them 8 long.
    if (c.typeId() >= byType_.size()) {
        byType_.resize(size_t(c.typeId()) + 1);
        created_.resize(size_t(c.typeId()) + 1);
    }
    auto& list = byType_[c.typeId()];
    // The remembered slot lets removeNow take the component out of its type list without a search.
    c.typeSlot_ = uint32_t(list.size());
    list.push_back(&c);
    ++created_[c.typeId()];
    c.onAttached();
    auto* b = c.asBehaviour();
    if (b) {
        b->behaviourSlot_ = uint32_t(behaviours_.size());
        behaviours_.push_back(b);
        // No hooks run yet: runStarts copies in the real ones just before Start, so no Update,
        // FixedUpdate or LateUpdate from the frame loops comes ahead of Start.
        runningHooks_.push_back(0);
    }
    if (constructionDepth_ > 0) {
        constructed_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) {
        c.onActiveChanged(true);
        if (b) {
            wake(*b);
            enableIfActive(*b);
        }
    }
}

void World::wake(Behaviour& b) {
    if (b.awoken_) return;
    // Set before the call, so that an Awake which leads back here does not run twice.
    b.awoken_ = true;
    b.Awake();
}

// Calls OnEnable once for each stretch of being enabled, and only after Awake. enabledCalled_
// records that OnEnable has run without its matching OnDisable, which is what disable checks.
void World::enableIfActive(Behaviour& b) {
    if (b.enabledCalled_ || !b.enabled_ || !b.gameObject().activeInHierarchy() || !b.awoken_) return;
    b.enabledCalled_ = true;
    b.OnEnable();
    // Start happens once in a lifetime, so a behaviour that has started is not queued again, and
    // one already waiting gets no second entry.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.push_back(&b);
    }
}

void World::disable(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.OnDisable();
}

// The tag index follows the change even during a batch; the callbacks do not, because
// endConstruction makes them. Switching an object off also stops its routines, while its scheduled
// calls stay and go on running.
void World::activeInHierarchyChanged(GameObject& o) {
    if (o.activeInHierarchy_) {
        addToTagIndex(o);
    } else {
        removeFromTagIndex(o, o.tag_);
    }
    if (constructionDepth_ > 0) return;
    // Components of this object only; the GameObject walks its children itself.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        c->onActiveChanged(o.activeInHierarchy_);
        auto* b = c->asBehaviour();
        if (!b) continue;
        if (o.activeInHierarchy_) {
            wake(*b);
            enableIfActive(*b);
        } else {
            disable(*b);
            stopRoutines(*b);
        }
    }
}

void World::behaviourEnabledChanged(Behaviour& b) {
    // Before Awake the new flag is enough: enableIfActive reads it when the behaviour wakes.
    // Unlike deactivating the object, disabling a behaviour leaves its routines running.
    if (constructionDepth_ > 0 || !b.awoken_) return;
    if (b.enabled_) {
        enableIfActive(b);
    } else {
        disable(b);
    }
}

void World::tagChanged(GameObject& o, TagId oldTag) {
    // Inactive objects are in no tag list; activation files them under whatever tag they have by
    // then.
    if (!o.activeInHierarchy_) return;
    removeFromTagIndex(o, oldTag);
    addToTagIndex(o);
}

namespace {

void addToSlotList(std::vector<GameObject*>& list, GameObject& o, uint32_t& slot) {
    slot = uint32_t(list.size());
    list.push_back(&o);
}

// The one that fills the gap has its slot moved with it.
template <class Slot>
bool removeFromSlotList(std::vector<GameObject*>& list, GameObject& o, Slot slotOf) {
    const uint32_t slot = slotOf(o);
    // Slots are not reset when an object leaves a list, so a slot alone proves nothing. Comparing
    // the entry with the object makes removing an absent one harmless.
    if (slot >= list.size() || list[slot] != &o) return false;
    // Example: taking B (slot 1) out of A B C D moves D into slot 1 and leaves A D C. For the last
    // entry the move is onto itself.
    list[slot] = list.back();
    slotOf(*list[slot]) = slot;
    list.pop_back();
    return true;
}

}  // namespace

void World::addToTagIndex(GameObject& o) {
    // The two indexes grow together, so the one size test here and in removeFromTagIndex covers
    // both.
    if (o.tag_ >= tagIndex_.size()) {
        tagIndex_.resize(size_t(o.tag_) + 1);
        outsideBroadPhase_.resize(size_t(o.tag_) + 1);
    }
    addToSlotList(tagIndex_[o.tag_], o, o.tagSlot_);
    if (!o.foundByBroadPhase_) addToSlotList(outsideBroadPhase_[o.tag_], o, o.outsideSlot_);
}

void World::removeFromTagIndex(GameObject& o, TagId tag) {
    if (tag >= tagIndex_.size()) return;
    if (!removeFromSlotList(tagIndex_[tag], o, [](GameObject& g) -> uint32_t& { return g.tagSlot_; })) return;
    removeFromSlotList(outsideBroadPhase_[tag], o, [](GameObject& g) -> uint32_t& { return g.outsideSlot_; });
}

void World::foundByBroadPhaseChanged(GameObject& o) {
    // Only the second list changes: the first one's order is the tie rule of searches.
    if (o.tag_ >= tagIndex_.size()) return;
    auto& outside = outsideBroadPhase_[o.tag_];
    if (o.foundByBroadPhase_) {
        removeFromSlotList(outside, o, [](GameObject& g) -> uint32_t& { return g.outsideSlot_; });
    } else {
        addToSlotList(outside, o, o.outsideSlot_);
    }
}

// ---------------------------------------------------------------- finding

std::span<GameObject* const> World::tagged(TagId tag) const {
    // A tag id that no active object has had yet has no list. The span looks straight into the
    // index, so it must not be held while objects are activated, retagged or removed.
    if (tag >= tagIndex_.size()) return {};
    return tagIndex_[tag];
}

std::span<GameObject* const> World::taggedOutsideBroadPhase(TagId tag) const {
    if (tag >= outsideBroadPhase_.size()) return {};
    return outsideBroadPhase_[tag];
}

std::span<GameObject* const> World::tagged(std::string_view tag) const {
    auto id = tags_.find(tag);
    return id ? tagged(*id) : std::span<GameObject* const>{};
}

GameObject* World::FindWithTag(TagId tag) const {
    auto list = tagged(tag);
    // The front is not necessarily the oldest: once A is removed from A B C, C stands first.
    return list.empty() ? nullptr : list.front();
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto id = tags_.find(tag);
    return id ? FindWithTag(*id) : nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    auto id = tags_.find(tag);
    if (!id) return {};
    auto list = tagged(*id);
    // Copied out of the index, so the caller's list stays as it is when tags or activity change
    // during the walk.
    return {list.begin(), list.end()};
}

size_t World::CountWithTag(std::string_view tag) const {
    auto id = tags_.find(tag);
    return id ? tagged(*id).size() : 0;
}

GameObject* World::Find(std::string_view name) const {
    return FindIn(nameList(name));
}

const World::Named& World::named(std::string_view name) const {
    return nameList(name);
}

// The first question about a name scans all objects and makes its list; joinNamed and leaveNamed
// keep it current from then on. A name nobody bears gets an empty list, so asking again costs no
// scan. Objects hold a pointer to their list, so the map must not move its values as it grows.
World::Named& World::nameList(std::string_view name) const {
    auto it = named_.find(name);
    if (it != named_.end()) return it->second;
    Named& list = named_.emplace(std::string(name), Named{}).first->second;
    for (const auto& o : objects_)
        if (*o->name_ == name) {
            o->named_ = &list;
            list.push_back(o.get());
        }
    return list;
}

void World::joinNamed(GameObject& object) {
    auto it = named_.find(*object.name_);
    // Nobody has asked for this name yet; nameList will find the object by its scan if someone
    // does.
    if (it == named_.end()) return;
    object.named_ = &it->second;
    it->second.push_back(&object);
}

GameObject* World::FindIn(const Named& objects) {
    // The world's own list is in no lasting order (removals swap into the gaps); the first of the
    // name in it is the one with the lowest place.
    GameObject* first = nullptr;
    // Example: for live slots 9, 4 and 6, with the object in slot 4 inactive, the answer is the
    // one in slot 6.
    for (GameObject* o : objects)
        if (o->activeInHierarchy_ && (!first || o->liveSlot_ < first->liveSlot_)) first = o;
    return first;
}

void World::leaveNamed(GameObject& object) {
    if (!object.named_) return;
    Named& list = *object.named_;
    *std::find(list.begin(), list.end(), &object) = list.back();
    // Filling the gap with the last entry upsets the order, which does no harm because FindIn
    // compares live slots.
    list.pop_back();
    object.named_ = nullptr;
}

void World::renamed(GameObject& object, std::string name) {
    // The object joins under whatever name_ points to, so the new name must be in place between
    // leaving and joining.
    leaveNamed(object);
    object.ownName_ = std::move(name);
    object.name_ = &object.ownName_;
    joinNamed(object);
}

// Components are filed when attached, so this includes those on inactive objects and disabled
// behaviours.
std::span<Component* const> World::componentsOfType(TypeId type) const {
    if (type >= byType_.size()) return {};
    return byType_[type];
}

size_t World::createdCount(TypeId type) const {
    // Counts every one ever attached in this world; removal does not lower it.
    return type < created_.size() ? created_[type] : 0;
}

std::vector<std::tuple<TypeId, size_t, size_t>> World::componentCounts() const {
    std::vector<std::tuple<TypeId, size_t, size_t>> counts;
    for (TypeId type = 0; type < created_.size(); ++type)
        if (created_[type] > 0) counts.emplace_back(type, byType_[type].size(), created_[type]);
    return counts;
}

// ---------------------------------------------------------------- the frame

void World::step(float realDeltaTime) {
    // A 2 s hitch counts as a third of a second, and a negative time as zero, so that one long
    // frame cannot set off a flood of fixed steps.
    time_.unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, Time::kMaximumDeltaTime);
    time_.deltaTime = time_.suspended ? 0 : time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;
    spawnsThisFrame_ = 0;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->startOfFrame();
    // Starts come first, so a behaviour started now also gets its fixed steps and Update in this
    // frame.
    runStarts();
    runFixedSteps();
    // The count is fixed up front, so behaviours added by an Update wait. Removed ones leave a
    // null entry with hooks 0, and the hook test has to come before the pointer is used.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        if (!(runningHooks_[i] & Behaviour::kUpdate)) continue;
        Behaviour* b = behaviours_[i];
        if (b->isActiveAndEnabled()) b->Update();
    }
    // After Update, so a call scheduled there with no delay still runs this frame; one scheduled
    // in LateUpdate waits for the next.
    runInvokes();
    runRoutines();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        if (!(runningHooks_[i] & Behaviour::kLateUpdate)) continue;
        Behaviour* b = behaviours_[i];
        if (b->isActiveAndEnabled()) b->LateUpdate();
    }
    // Must precede removeRequested, which then frees the objects whose delay ran out in this same
    // frame.
    runDelayedDestroys();
    removeRequested();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame();
    // A scene load may request more removals and actions; run until the frame is settled.
    while (!endOfFrame_.empty()) {
        // Moved out first, because an action may add further ones to endOfFrame_ while this batch
        // runs.
        auto actions = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& action : actions) action();
        removeRequested();
    }
}

void World::runStarts() {
    // Only what was queued before this frame: objects made during Start begin next frame.
    std::vector<Behaviour*> queue = std::move(startingSpare_);
    queue.clear();
    queue.swap(startQueue_);
    for (Behaviour* b : queue) {
        // removeNow blanks the queue entries of behaviours it frees.
        if (!b) continue;
        // Cleared before the tests below, so that a behaviour skipped as inactive can be queued
        // again by enableIfActive.
        b->startQueued_ = false;
        if (b->started_) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again when it is next enabled
        b->started_ = true;
        runningHooks_[b->behaviourSlot_] = b->hooks_;
        b->Start();
    }
    queue.clear();
    startingSpare_ = std::move(queue);
}

void World::runFixedSteps() {
    // Frame time is saved up and spent in whole steps. With a step of 0.02 s, a 0.05 s frame runs
    // two and carries 0.01 s over; another such frame then has 0.06 s and runs three.
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // A hair of tolerance keeps 0.02 s frames from skipping a step to float rounding.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        inFixedStep_ = true;
        // Code inside FixedUpdate reads the step as deltaTime; the frame's own value is put back
        // after each step for the Update that follows.
        time_.deltaTime = time_.fixedDeltaTime;
        for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
            if (!(runningHooks_[i] & Behaviour::kFixedUpdate)) continue;
            Behaviour* b = behaviours_[i];
            if (b->isActiveAndEnabled()) b->FixedUpdate();
        }
        for (WorldSystem* s : systems_) s->fixedStep(time_.fixedDeltaTime);
        ++time_.fixedStepCount;
        inFixedStep_ = false;
        time_.deltaTime = frameDelta;
    }
    // The tolerance may start a step slightly early and leave a tiny negative rest, which is
    // dropped here.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::invoke(Behaviour& owner, const OperationInfo& operation, float delay, float rate,
                   bool repeating) {
    // With a rate of zero or less the due time would never move forward, and the call would come
    // due again in each pass.
    if (repeating && rate <= 0) {
        spdlog::warn("InvokeRepeating of {} on '{}' with rate {}: runs once", operation.name,
                     owner.gameObject().name(), rate);
        repeating = false;
    }
    // The id stored beside the owner pointer tells whether that pointer may still be followed. The
    // order number settles which of two calls due at the same time goes first.
    invokes_.push_back(InvokeEntry{time_.time + std::max(0.0f, delay), invokeOrder_++,
                                   owner.gameObject().id(), &owner, &operation, rate, repeating, false});
}

void World::cancelInvokes(const Behaviour& owner, std::string_view operation) {
    // Entries are only marked, because runInvokes may be going through them by index; it sweeps
    // them out at its end. An empty name matches every operation of the owner.
    for (auto& e : invokes_)
        if (e.owner == &owner && (operation.empty() || e.operation->name == operation)) e.cancelled = true;
}

bool World::isInvoking(const Behaviour& owner, std::string_view operation) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.owner == &owner && e.operation->name == operation) return true;
    return false;
}

void World::runInvokes() {
    // Calls made by a call join the same pass when they are already due (a delay of 0 runs at once).
    constexpr int kMaxCatchUpPerEntry = 64;
    // Each pass runs an entry at most once, so a repeating call that came due several times in a
    // long frame catches up over several passes. The cap also ends a chain of calls that keep
    // scheduling each other with no delay; what is left waits for the next frame.
    for (int pass = 0; pass < kMaxCatchUpPerEntry; ++pass) {
        std::vector<size_t>& due = dueInvokes_;
        due.clear();
        for (size_t i = 0; i < invokes_.size(); ++i)
            if (!invokes_[i].cancelled && invokes_[i].due <= time_.time + kTimeTolerance) due.push_back(i);
        if (due.empty()) break;
        std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
            const auto &x = invokes_[a], &y = invokes_[b];
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        for (size_t index : due) {
            InvokeEntry e = invokes_[index];  // the vector may grow during the call
            // A call earlier in this pass may have cancelled it after the due list was made.
            if (e.cancelled) continue;
            if (!ObjectTable::get(e.ownerId)) {
                invokes_[index].cancelled = true;
                continue;
            }
            if (e.repeating) {
                // Counted from the due time, not from now, so lateness does not add up: due at 1.0
                // with rate 0.5 and run at 1.03, it is next due at 1.5.
                invokes_[index].due += e.rate;
                invokes_[index].order = invokeOrder_++;
            } else {
                // Marked before the call, so the operation sees itself as no longer pending and
                // may schedule itself anew.
                invokes_[index].cancelled = true;
            }
            // The empty argument fits because findOperation lets through only operations that take
            // none.
            e.operation->call(*e.owner, OpArg{});
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !ObjectTable::get(e.ownerId); });
}

void World::startRoutine(Behaviour& owner, Routine routine) {
    if (!routine.handle) return;
    if (!owner.gameObject().activeInHierarchy()) {
        spdlog::warn("routine not started: '{}' is inactive", owner.gameObject().name());
        return;
    }
    // Ownership of the coroutine frame passes to the world; otherwise the Routine's destructor
    // would destroy it on return.
    Routine::Handle h = routine.release();
    // Has to be set before the first resume, since the waits work out their wake time from the
    // world's clock. That resume runs the body up to its first wait at once.
    h.promise().world = this;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({h, owner.gameObject().id(), &owner});
}

void World::stopRoutines(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            // The entry is emptied, not erased, so that runRoutines can keep its place by index;
            // it drops empty entries afterwards.
            r.handle = {};
        }
}

void World::runRoutines() {
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        if (!ObjectTable::get(routines_[i].ownerId)) {
            h.destroy();
            routines_[i].handle = {};
            continue;
        }
        const auto& p = h.promise();
        // Both the frame and the time must have come. NextFrame sets only the frame, while
        // WaitForSeconds sets both.
        if (p.wakeFrame > time_.frameCount || p.wakeTime > time_.time + kTimeTolerance) continue;
        h.resume();  // may start routines (appended, not run this pass) or stop this one
        // Looked up again by index, because the resumed body may have grown routines_ or emptied
        // this entry.
        if (routines_[i].handle && routines_[i].handle.done()) {
            routines_[i].handle.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void World::runDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<ObjectId>& due = dueDestroys_;
    due.clear();
    // Entries not yet due slide down over the gaps in their old order, and the resize cuts off the
    // rest.
    size_t kept = 0;
    for (const DelayedDestroy& d : delayedDestroys_) {
        if (d.due <= time_.time + kTimeTolerance)
            due.push_back(d.id);
        else
            delayedDestroys_[kept++] = d;
    }
    delayedDestroys_.resize(kept);
    for (ObjectId id : due) Destroy(ObjectTable::get(id));
}

void World::removeRequested() {
    // Repeats until no request is left, so removals asked for by OnDestroy are finished here too.
    while (!destroyRequests_.empty()) {
        // The two lists trade places: OnDestroy may ask for more removals while these go.
        std::vector<GameObject*> roots = std::move(removingSpare_);
        roots.clear();
        roots.swap(destroyRequests_);
        removeNow(roots);
        roots.clear();
        removingSpare_ = std::move(roots);
    }
}

void World::removeAllButKept() {
    for (auto& o : objects_)
        if (!o->parent_ && !o->keepOnLoad_) Destroy(o.get());
    // Pending delays are dropped along with the objects they belonged to; those of kept trees stay
    // and still run out.
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) {
                                              GameObject* o = ObjectTable::get(d.id);
                                              return !o || !o->root().keepOnLoad_;
                                          }),
                           delayedDestroys_.end());
    removeRequested();
}

// Works in phases over the whole set: gather, call back, take out of the lists, free. The
// callbacks come while all the dying objects are still in memory and their ids still resolve, so
// one may look at another in OnDisable or OnDestroy.
void World::removeNow(std::span<GameObject* const> roots) {
    // Gather whole subtrees, parents first, skipping anything already gone.
    std::vector<GameObject*> dying = std::move(dyingSpare_);
    dying.clear();
    for (GameObject* root : roots) {
        if (!ObjectTable::get(root->id())) continue;
        size_t begin = dying.size();
        dying.push_back(root);
        // The list grows while it is walked, which reaches children, then grandchildren, without
        // recursion.
        for (size_t i = begin; i < dying.size(); ++i)
            for (GameObject* c : dying[i]->children_) dying.push_back(c);
    }
    if (dying.empty()) {
        dyingSpare_ = std::move(dying);
        return;
    }
    // In creation order: the order they hear OnDestroy in, and leave the world's lists in, must not
    // hang on where the allocator happened to put them, or two builds of the same game play apart.
    std::sort(dying.begin(), dying.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    // If both A and its child B were asked for, B was gathered twice. Sorting has put the two side
    // by side, and the second is dropped here, or it would be freed twice.
    dying.erase(std::unique(dying.begin(), dying.end()), dying.end());
    for (GameObject* o : dying) {
        // Roots that come from clear were not marked by Destroy. The mark makes further requests
        // for them do nothing and tells the unlinking below which parents are going as well.
        o->destroyRequested_ = true;
        hierarchyChanged(o);
        hierarchyChanged(o->parent_);
    }

    for (GameObject* o : dying)
        for (auto& c : o->components_)
            if (auto* b = c->asBehaviour()) {
                // OnDisable comes before OnDestroy, and a behaviour that never woke hears neither.
                disable(*b);
                stopRoutines(*b);
                if (b->awoken_) b->OnDestroy();
            }
    for (GameObject* o : dying)
        for (auto& c : o->components_) c->onRemoved();
    // The systems' last chance to let go of pointers to these objects.
    for (WorldSystem* s : systems_) s->beforeFree(dying);

    for (GameObject* o : dying) {
        if (o->activeInHierarchy_) removeFromTagIndex(*o, o->tag_);
        for (auto& c : o->components_) {
            auto& list = byType_[c->typeId()];
            uint32_t slot = c->typeSlot_;
            list[slot] = list.back();
            list[slot]->typeSlot_ = slot;
            list.pop_back();
            if (auto* b = c->asBehaviour()) {
                if (b->startQueued_)
                    for (Behaviour*& q : startQueue_)
                        if (q == b) q = nullptr;
                // The slot is blanked, not closed, so the other behaviours keep their places and
                // their update order until the list is compacted below.
                behaviours_[b->behaviourSlot_] = nullptr;
                runningHooks_[b->behaviourSlot_] = 0;
                ++removedBehaviours_;
            }
        }
        // A surviving parent's list must lose the child, with its siblings kept in order. A dying
        // parent's list is cleared anyway.
        if (o->parent_ && !o->parent_->destroyRequested_) std::erase(o->parent_->children_, o);
        leaveNamed(*o);
        // From here on, ids and Refs to the object read as empty.
        ObjectTable::remove(o->id_);
    }
    // Free in one sweep of the owning list: swap each dying object to the back and drop it.
    for (GameObject* o : dying) {
        // The components go first, in their order, as they would with their object.
        o->components_.clear();
        // Clearing keeps the storage, which then moves to the spares for growIntoSpare to hand to
        // a later object.
        o->children_.clear();
        if (o->components_.capacity() > 0 && spareComponentLists_.size() < kMaxSpareLists)
            spareComponentLists_.push_back(std::move(o->components_));
        if (o->children_.capacity() > 0 && spareChildLists_.size() < kMaxSpareLists)
            spareChildLists_.push_back(std::move(o->children_));
        uint32_t slot = o->liveSlot_;
        std::swap(objects_[slot], objects_.back());
        // The object that filled the gap must learn its new slot, or its own removal would take
        // out the wrong one.
        objects_[slot]->liveSlot_ = slot;
        objects_.pop_back();
    }
    // Compacts only past 64 gaps that make up over a quarter of the list: 70 gaps in 200 entries
    // do (280 > 200), 70 in 300 do not.
    if (removedBehaviours_ > 64 && removedBehaviours_ * 4 > behaviours_.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (!b) continue;
            b->behaviourSlot_ = uint32_t(kept);
            behaviours_[kept] = b;
            runningHooks_[kept] = runningHooks_[i];
            ++kept;
        }
        behaviours_.resize(kept);
        runningHooks_.resize(kept);
        removedBehaviours_ = 0;
    }
    dying.clear();
    dyingSpare_ = std::move(dying);
}

// Two runs match only if names, placement, activity, component types, plain field values, random
// state and game time agree to the byte.
uint64_t World::stateHash() const {
    FnvHash hash;
    // Objects are hashed in creation order, not by address or id, so equal runs give equal hashes.
    std::vector<const GameObject*> ordered;
    for (const auto& o : objects_)
        if (!shownOnly(*o)) ordered.push_back(o.get());
    std::sort(ordered.begin(), ordered.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); });
    for (const GameObject* o : ordered) {
        hash.mix(o->name_->data(), o->name_->size());
        Vec2 p = o->position();
        float r = o->rotation();
        hash.mix(&p, sizeof p);
        hash.mix(&r, sizeof r);
        hash.mix(&o->activeInHierarchy_, 1);
        for (const auto& c : o->components_) {
            TypeId t = c->typeId();
            hash.mix(&t, sizeof t);
            const ComponentTypeInfo* info = TypeRegistry::instance().find(t);
            if (!info) continue;
            for (const auto& f : info->fields) {
                // Lists are left out, and of the single values only ints, floats and bools count;
                // strings, vectors, references and records add nothing.
                if (f.type.list) continue;
                FieldValue v = f.get(*c);
                if (auto* i = std::get_if<int>(&v.value)) hash.mix(i, sizeof *i);
                if (auto* x = std::get_if<float>(&v.value)) hash.mix(x, sizeof *x);
                if (auto* b = std::get_if<bool>(&v.value)) hash.mix(b, sizeof *b);
            }
        }
    }
    // Included so that runs which look alike now but would draw different random numbers next
    // already differ.
    uint64_t r = random_.stateHash();
    hash.mix(&r, sizeof r);
    hash.mix(&time_.time, sizeof time_.time);
    return hash.value();
}

void World::removeSystem(WorldSystem* system) {
    std::erase(systems_, system);
}

// ---------------------------------------------------------------- behaviours and routines

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    // Set before the world is told, because behaviourEnabledChanged reads the flag to choose
    // between enabling and disabling.
    enabled_ = on;
    world().behaviourEnabledChanged(*this);
}

namespace {
// Finds an operation that can be called without an argument. An unregistered type, an unknown name
// or an operation that needs an argument is logged and gives null, and then nothing is scheduled.
const OperationInfo* findOperation(const Behaviour& b, std::string_view name) {
    const ComponentTypeInfo* info = TypeRegistry::instance().find(b.typeId());
    const OperationInfo* op = info ? info->findOperation(name) : nullptr;
    if (!op || op->arg != ArgKind::None)
        spdlog::error("scheduled call of unknown operation '{}' on {} of '{}'", name, info ? info->name : "?",
                      b.gameObject().name());
    return op && op->arg == ArgKind::None ? op : nullptr;
}
}  // namespace

void Behaviour::Invoke(std::string_view operation, float delay) {
    if (const OperationInfo* op = findOperation(*this, operation))
        world().invoke(*this, *op, delay, 0, false);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delay, float rate) {
    if (const OperationInfo* op = findOperation(*this, operation))
        world().invoke(*this, *op, delay, rate, true);
}

void Behaviour::CancelInvoke() {
    world().cancelInvokes(*this);
}
void Behaviour::CancelInvoke(std::string_view operation) {
    // An empty name means everything to cancelInvokes, so here it is turned away; cancelling all
    // is left to the overload without a name.
    if (!operation.empty()) world().cancelInvokes(*this, operation);
}
bool Behaviour::IsInvoking(std::string_view operation) const {
    return world().isInvoking(*this, operation);
}

void Behaviour::StartCoroutine(Routine routine) {
    world().startRoutine(*this, std::move(routine));
}
void Behaviour::StopAllCoroutines() {
    world().stopRoutines(*this);
}

// Rethrows to learn the exception's type, logs it and lets it end there. The coroutine then counts
// as done, so the world frees it and the frame carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine ended by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("routine ended by an unknown exception");
    }
}

void Routine::promise_type::waitSeconds(float seconds) {
    wakeTime = world ? world->time().time + seconds : 0;
    // Even a wait of 0 s lasts until the next frame: started in frame 100, it resumes in frame 101
    // at the earliest.
    wakeFrame = world ? world->time().frameCount + 1 : 0;
}

void Routine::promise_type::waitFrames(uint32_t frames) {
    // A wake time of zero has always passed, which leaves the frame number alone to decide.
    wakeTime = 0;
    wakeFrame = world ? world->time().frameCount + frames : 0;
}

}  // namespace pb
