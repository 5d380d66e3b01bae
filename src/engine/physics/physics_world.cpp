#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/rigidbody2d.h"

namespace pb {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr size_t kContactsKeptAtLeast = 2048;
constexpr size_t kContactsKeptPerCollider = 2;  // of twice the colliders the scene was built with
}  // namespace

// Box2D calls these inside the step, and from DestroyBody, DestroyFixture and SetEnabled: they only
// count, so no game code ever runs while the world is locked.
class PhysicsWorld::ContactCounter final : public b2ContactListener {
public:
    explicit ContactCounter(PhysicsWorld& owner) : owner_(owner) {}
    void BeginContact(b2Contact* contact) override { owner_.contactChanged(contact, +1); }
    void EndContact(b2Contact* contact) override { owner_.contactChanged(contact, -1); }

private:
    PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld(World& world, const CollisionLayers& layers)
    : world_(world),
      layers_(layers),
      counter_(std::make_unique<ContactCounter>(*this)),
      box2d_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    box2d_->SetContactListener(counter_.get());
    // Box2D does not update a contact between two bodies that are both at rest (static or asleep), so
    // a trigger moved by code onto a sleeping body would never report. Nearly everything here moves.
    box2d_->SetAllowSleeping(false);
    world_.addSystem(this);
    world_.provide<PhysicsWorld>(this);
    world_.provide<BroadPhase>(this);
}

PhysicsWorld::~PhysicsWorld() {
    // The b2World takes every body and fixture with it; components that outlive it must not keep them.
    for (Component* c : world_.componentsOfType(typeIdOf<Rigidbody2D>())) {
        static_cast<Rigidbody2D*>(c)->body_ = nullptr;
        c->gameObject().setCarriesBody(false);
    }
    for (Component* c : world_.componentsOfType(typeIdOf<Collider2D>())) {
        auto* collider = static_cast<Collider2D*>(c);
        collider->fixture_ = nullptr;
        collider->ownBody_ = nullptr;
        collider->placed_ = {};
        collider->refreshQueued_ = false;
        collider->gameObject().setFoundByBroadPhase(false);
    }
    box2d_->SetContactListener(nullptr);
    world_.removeSystem(this);
    if (world_.service<PhysicsWorld>() == this) world_.provide<PhysicsWorld>(nullptr);
    if (world_.service<BroadPhase>() == this) world_.provide<BroadPhase>(nullptr);
}

size_t PhysicsWorld::bodyCount() const {
    return size_t(box2d_->GetBodyCount());
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::fixedStep(float dt) {
    refreshQueuedColliders();
    startMoves(dt);
    box2d_->Step(dt, kVelocityIterations, kPositionIterations);
    finishMoves();
    copyPosesBack();
    deliverReports();
}

void PhysicsWorld::keepRoomForAsManyAgain() {
    // Most steps refresh no collider at all, so the queues would only find their size on the
    // frame that turns a crowd round at once.
    const size_t colliders = 2 * world_.componentsOfType(typeIdOf<Collider2D>()).size();
    const size_t bodies = 2 * world_.componentsOfType(typeIdOf<Rigidbody2D>()).size();
    refreshQueue_.reserve(colliders);
    refreshSpare_.reserve(colliders);
    moveQueue_.reserve(bodies);
    moveSpare_.reserve(bodies);
    movers_.reserve(bodies);
    // A crowd closing in makes several contacts a collider, sensors included; Box2D would otherwise
    // grow its contact blocks and pair buffer on the step that first makes that many.
    const size_t contacts = std::max(kContactsKeptAtLeast, kContactsKeptPerCollider * colliders);
    box2d_->ReserveContacts(int32(contacts));
    pairs_.reserve(contacts);
    changed_.reserve(contacts);
    changedSpare_.reserve(contacts);
}

void PhysicsWorld::queueRefresh(Collider2D& collider) {
    if (collider.refreshQueued_) return;
    collider.refreshQueued_ = true;
    refreshQueue_.emplace_back(collider);
}

namespace {
// Hands `list` over for working through, leaving the kept spare in its place for whatever is queued
// meanwhile; `giveBack` returns the room once done.
template <class T>
std::vector<T> takeOver(std::vector<T>& list, std::vector<T>& spare) {
    std::vector<T> taken = std::move(spare);
    taken.clear();
    taken.swap(list);
    return taken;
}
template <class T>
void giveBack(std::vector<T>&& taken, std::vector<T>& spare) {
    taken.clear();
    spare = std::move(taken);
}
}  // namespace

void PhysicsWorld::refreshQueuedColliders() {
    std::vector<Ref<Collider2D>> queue = takeOver(refreshQueue_, refreshSpare_);
    for (const auto& ref : queue)
        if (Collider2D* collider = ref.get()) {
            collider->refreshQueued_ = false;
            collider->refresh();
        }
    giveBack(std::move(queue), refreshSpare_);
}

void PhysicsWorld::queueMove(Rigidbody2D& body) {
    moveQueue_.emplace_back(body);
}

void PhysicsWorld::startMoves(float dt) {
    for (const auto& ref : moveQueue_) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->body_ || !rb->moveTarget_) continue;
        b2Body* body = rb->body_;
        rb->velocityBeforeMove_ = fromB2(body->GetLinearVelocity());
        Vec2 velocity = (*rb->moveTarget_ - fromB2(body->GetPosition())) / dt;
        // Box2D damps a dynamic body's velocity before moving it; ask for that much more.
        if (body->GetType() == b2_dynamicBody) velocity *= 1 + dt * body->GetLinearDamping();
        body->SetLinearVelocity(toB2(velocity));
    }
}

void PhysicsWorld::finishMoves() {
    std::vector<Ref<Rigidbody2D>> moved = takeOver(moveQueue_, moveSpare_);
    for (const auto& ref : moved) {
        Rigidbody2D* rb = ref.get();
        if (!rb || !rb->moveTarget_) continue;
        rb->moveTarget_.reset();
        if (rb->body_) rb->body_->SetLinearVelocity(toB2(rb->velocityBeforeMove_));
    }
    giveBack(std::move(moved), moveSpare_);
}

void PhysicsWorld::addMover(Rigidbody2D& rb) {
    // A full row closes its holes before it grows: a fight that only replaces its shots stays off
    // the heap.
    if (movers_.size() == movers_.capacity() && moverHoles_ > 0) closeMoverHoles();
    rb.moverSlot_ = uint32_t(movers_.size());
    movers_.push_back({rb.body_, &rb.gameObject()});
}

void PhysicsWorld::removeMover(Rigidbody2D& rb) {
    if (rb.moverSlot_ >= movers_.size() || movers_[rb.moverSlot_].body != rb.body_) return;
    movers_[rb.moverSlot_].body = nullptr;
    if (++moverHoles_ > 64 && moverHoles_ * 4 > movers_.size()) closeMoverHoles();
}

void PhysicsWorld::closeMoverHoles() {
    size_t kept = 0;
    for (const Mover& m : movers_) {
        if (!m.body) continue;
        rigidbodyOf(m.body)->moverSlot_ = uint32_t(kept);
        movers_[kept++] = m;
    }
    movers_.resize(kept);
    moverHoles_ = 0;
}

void PhysicsWorld::copyPosesBack() {
    for (size_t i = movers_.size(); i-- > 0;) {
        const Mover m = movers_[i];
        if (!m.body || !m.body->IsEnabled()) continue;
        // A body that cannot turn keeps its object's angle exactly rather than a radian round trip of it.
        float degrees = m.body->IsFixedRotation() ? m.object->rotation() : m.body->GetAngle() * kRadToDeg;
        m.object->setPoseFromPhysics(fromB2(m.body->GetPosition()), degrees);
    }
}

// ---------------------------------------------------------------- broad-phase

void PhysicsWorld::query(Vec2 low, Vec2 high, Visitor& visitor) {
    struct Reporter final : b2QueryCallback {
        explicit Reporter(Visitor& v) : visitor(v) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (Collider2D* collider = colliderOf(fixture)) visitor.found(collider->gameObject());
            return true;
        }
        Visitor& visitor;
    } reporter(visitor);
    b2AABB box;
    box.lowerBound = toB2(low - Vec2{kLongestWalk, kLongestWalk});
    box.upperBound = toB2(high + Vec2{kLongestWalk, kLongestWalk});
    box2d_->QueryAABB(&reporter, box);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::destroyBody(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* collider = colliderOf(f);
        if (!collider) continue;
        collider->fixture_ = nullptr;
        collider->placed_ = {};
        Collider2D::updateFoundByBroadPhase(collider->gameObject());
        // A collider that was moved elsewhere in the hierarchy and outlives this body finds its new one.
        if (collider->ownBody_ != body && !collider->gameObject().destroyRequested()) queueRefresh(*collider);
    }
    box2d_->DestroyBody(body);
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::contactChanged(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b) return;
    PairKey key = std::less<const Collider2D*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
        if (delta < 0) return;
        Pair pair;
        pair.a.reset(a);
        pair.b.reset(b);
        pair.aPtr = a;
        pair.bPtr = b;
        it = pairs_.emplace(key, pair).first;
    }
    Pair& pair = it->second;
    if (delta > 0 && !pair.entered) pair.trigger = fa->IsSensor() || fb->IsSensor();
    const bool wasTouching = pair.touching > 0;
    pair.touching = std::max(0, pair.touching + delta);
    if ((pair.touching > 0) != wasTouching && !pair.queued) {
        pair.queued = true;
        changed_.push_back(key);
    }
}

void PhysicsWorld::tell(Collider2D& receiver, Collider2D& other, bool trigger, bool enter) {
    GameObject& object = receiver.gameObject();
    // By index, and only the behaviours there were at the start: a handler may add components.
    const size_t count = object.components().size();
    for (size_t i = 0; i < count && i < object.components().size(); ++i) {
        auto* behaviour = object.components()[i]->asBehaviour();
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        if (trigger) {
            enter ? behaviour->OnTriggerEnter2D(other) : behaviour->OnTriggerExit2D(other);
        } else {
            enter ? behaviour->OnCollisionEnter2D(other) : behaviour->OnCollisionExit2D(other);
        }
    }
}

void PhysicsWorld::deliverReports() {
    // Reports caused by the handlers themselves (a deactivation, say) wait for the next step.
    std::vector<PairKey> batch = takeOver(changed_, changedSpare_);
    for (const PairKey& key : batch) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& pair = it->second;
        pair.queued = false;
        const bool touching = pair.touching > 0;
        if (touching != pair.entered) {
            pair.entered = touching;
            const Pair snapshot = pair;
            Collider2D* a = snapshot.a.get();
            Collider2D* b = snapshot.b.get();
            if (a && b) {
                tell(*a, *b, snapshot.trigger, touching);
                if (snapshot.a && snapshot.b) tell(*b, *a, snapshot.trigger, touching);
            }
            it = pairs_.find(key);
            if (it == pairs_.end()) continue;
        }
        const Pair& now = it->second;
        if (now.touching == 0 && !now.entered && !now.queued) pairs_.erase(it);
    }
    giveBack(std::move(batch), changedSpare_);
}

void PhysicsWorld::beforeFree(std::span<GameObject* const> dying) {
    std::vector<const Collider2D*>& gone = gone_;
    gone.clear();
    for (GameObject* object : dying)
        for (const auto& c : object->components())
            if (c->typeId() == typeIdOf<Collider2D>())
                gone.push_back(static_cast<const Collider2D*>(c.get()));
    if (gone.empty()) return;
    std::sort(gone.begin(), gone.end());
    auto isGone = [&](const Collider2D* c) { return std::binary_search(gone.begin(), gone.end(), c); };
    auto involvesGone = [&](const PairKey& key) { return isGone(key.first) || isGone(key.second); };

    // The removals above ended these contacts; only the side that stays hears of it, now, while the
    // leaving collider is still in memory to be named. The pairs that stay keep their place in the
    // list, ahead of any the reports below add.
    std::vector<PairKey> batch = takeOver(changed_, changedSpare_);
    size_t kept = 0;
    for (const PairKey& key : batch) {
        if (!involvesGone(key)) {
            batch[kept++] = key;
            continue;
        }
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        const Pair pair = it->second;
        pairs_.erase(it);
        const bool aGone = isGone(pair.aPtr);
        const bool bGone = isGone(pair.bPtr);
        if (!pair.entered || (aGone && bGone)) continue;
        const Ref<Collider2D>& survivor = aGone ? pair.b : pair.a;
        if (survivor) tell(*survivor.get(), aGone ? *pair.aPtr : *pair.bPtr, pair.trigger, false);
    }
    std::erase_if(pairs_, [&](const auto& entry) { return involvesGone(entry.first); });
    batch.resize(kept);
    batch.insert(batch.end(), changed_.begin(), changed_.end());
    std::erase_if(batch, involvesGone);
    changed_.swap(batch);
    giveBack(std::move(batch), changedSpare_);
}

}  // namespace pb
