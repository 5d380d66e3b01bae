#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/broad_phase.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

class b2World;
class b2Body;
class b2Contact;

namespace pb {

class CollisionLayers;
class Collider2D;
class Rigidbody2D;

// The Box2D world behind one World: no gravity (the game is top-down), stepped once per fixed step
// after FixedUpdate. It registers itself as a system and as a service of `world`, where Rigidbody2D
// and Collider2D look for it; without one they do nothing (components that became active before it
// was made get no body). Declare it after the World it serves and after the CollisionLayers it reads,
// so that it goes first; the layers are read whenever a fixture is made.
//
// Contact reports. During the step Box2D's begin/end contacts are only counted. After the step each
// pair of colliders whose touching changed is reported once, in the order the changes happened:
// OnTriggerEnter2D/OnTriggerExit2D when either collider is a trigger, OnCollisionEnter2D/Exit2D
// otherwise, to every active and enabled behaviour on each collider's own object (not the object of
// the body it rides on), each given the other collider. A pair reported as entered is reported as left
// exactly once; a pair that began and ended between two reports is not reported at all. Handlers may
// create, move, deactivate and destroy objects: nothing in Box2D is locked by then.
// A contact ended by deactivating, moving or reshaping an object is reported after the next step; one
// ended by removing an object is reported at the end of that frame, to the surviving side only.
//
// It is also the world's BroadPhase, through Box2D's own tree of fixtures: the object of a collider
// on its own Rigidbody2D's object, centred there, is found wherever it stands, since its shape holds
// the body's origin and the body is never further from the object than kLongestWalk (a dynamic
// body walked by code catches up at the next step; every other move it follows at once), by which
// each query's box is widened.
class PhysicsWorld final : public WorldSystem, public BroadPhase {
public:
    // The longest move set by code that a dynamic body makes through the solver rather than by a jump.
    static constexpr float kLongestWalk = 0.5f;

    PhysicsWorld(World& world, const CollisionLayers& layers);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }
    const CollisionLayers& layers() const { return layers_; }
    size_t bodyCount() const;

    void fixedStep(float dt) override;
    void beforeFree(std::span<GameObject* const> dying) override;
    void query(Vec2 low, Vec2 high, Visitor& visitor) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactCounter;

    struct PairKey {
        const Collider2D* first;
        const Collider2D* second;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };
    // One pair of colliders that touches or was reported as touching. `a` and `b` keep Box2D's order
    // from the first contact, which is what makes the order of the reports repeatable.
    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Collider2D* aPtr = nullptr;
        Collider2D* bPtr = nullptr;
        int touching = 0;
        bool trigger = false;
        bool entered = false;
        bool queued = false;
    };

    b2World& box2d() { return *box2d_; }
    // Destroys a body and every fixture on it, first telling their colliders.
    void destroyBody(b2Body* body);
    void queueRefresh(Collider2D& collider);
    void queueMove(Rigidbody2D& body);

    void keepRoomForAsManyAgain() override;
    void addMover(Rigidbody2D& rb);
    void removeMover(Rigidbody2D& rb);
    void closeMoverHoles();

    void contactChanged(b2Contact* contact, int delta);
    void refreshQueuedColliders();
    void startMoves(float dt);
    void finishMoves();
    void copyPosesBack();
    void deliverReports();
    static void tell(Collider2D& receiver, Collider2D& other, bool trigger, bool enter);

    World& world_;
    const CollisionLayers& layers_;
    std::unique_ptr<ContactCounter> counter_;
    std::unique_ptr<b2World> box2d_;
#if __has_include(<memory_resource>)
    // Pairs come and go with every shot that lands; their nodes are kept for the next ones, and the
    // pool's first chunks come from room set aside with the world rather than from the heap mid-fight.
    static constexpr size_t kPairRoomBytes = size_t(1) << 20;
    std::unique_ptr<std::byte[]> pairRoomBytes_ = std::make_unique<std::byte[]>(kPairRoomBytes);
    std::pmr::monotonic_buffer_resource pairRoom_{pairRoomBytes_.get(), kPairRoomBytes};
    std::pmr::unsynchronized_pool_resource pairNodes_{&pairRoom_};
    std::pmr::unordered_map<PairKey, Pair, PairKeyHash> pairs_{&pairNodes_};
#else
    // The browser build's library has no pool resources; its pairs take their nodes from the heap.
    std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
#endif
    // The bodies that move, each beside its object, in the order they were made; a removed one
    // leaves a hole until enough have gathered. The copy after each step walks this row backwards,
    // which is Box2D's own order, newest first, without a visit to each Rigidbody2D on the way.
    struct Mover {
        b2Body* body;
        GameObject* object;
    };
    std::vector<Mover> movers_;
    size_t moverHoles_ = 0;
    std::vector<PairKey> changed_;  // pairs whose touching changed since their last report, in order
    std::vector<Ref<Collider2D>> refreshQueue_;
    std::vector<Ref<Rigidbody2D>> moveQueue_;
    // The other half of each list above that is handed over while it is worked through, and the
    // lists of a removal: kept with their room from frame to frame.
    std::vector<PairKey> changedSpare_;
    std::vector<Ref<Collider2D>> refreshSpare_;
    std::vector<Ref<Rigidbody2D>> moveSpare_;
    std::vector<const Collider2D*> gone_;
};

}  // namespace pb
