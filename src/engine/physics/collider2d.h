#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class b2Fixture;
class b2Body;

namespace pb {

template <class T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody2D;

enum class ColliderShape { Box, Circle };

// A box or circle shape on an object. It attaches as a fixture to the body of the nearest object up
// the hierarchy that has a Rigidbody2D, so a weapon on the player moves with the player; with no
// body anywhere above it, it gets a static body of its own. `isTrigger` makes it a sensor that
// reports enter/leave to the behaviours on both objects (see PhysicsWorld for who is told what).
//
// Box2D only makes contacts where at least one of the two bodies is dynamic: two kinematic bodies,
// or a kinematic and a static one, never touch. So anything that moves and must feel a trigger
// carries a dynamic Rigidbody2D (there is no gravity; code may still position it), and a trigger that
// only needs to sit still may be a collider without a body.
//
// The shape follows the object's lossy scale (box: size × |scale|; circle: radius × the larger
// |scale|) and its position, rotation and scale relative to the body; it is rebuilt before the next
// step when they change. The fields, and the layer of the object, are read when the fixture is made.
class Collider2D : public Component, private TransformListener {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{1, 1};      // box size in the object's local units
    float radius = 0.5f;  // circle radius
    Vec2 offset{};
    bool isTrigger = false;
    float friction = 0.2f;
    float bounciness = 0;

    Rigidbody2D* attachedRigidbody() const;

    static void describe(TypeBuilder<Collider2D>& t);

protected:
    void onAttached() override;
    void onActiveChanged(bool active) override;
    void onRemoved() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // Where the fixture sits on its body, in the body's frame; compared to tell when to rebuild.
    struct Placement {
        b2Body* body = nullptr;
        Vec2 center{};
        float angle = 0;  // radians
        Vec2 halfSize{};
        float radius = 0;
        bool sameAs(const Placement& other) const;
    };

    PhysicsWorld* physics() const;
    void transformSetByCode(unsigned changes) override;
    // Makes the fixture (and the own static body when there is no Rigidbody2D above) if active.
    void attach();
    void detach();
    // Re-places the fixture after a transform change: moves the own body, rebuilds when the shape or
    // the body it belongs on changed.
    void refresh();
    Placement placementOn(b2Body* body, const GameObject& bodyObject) const;
    void resolveShape();
    // Queues a refresh of every collider on `object` that has a fixture.
    // `changes` is what moved the object; a move along with the body the colliders ride needs none.
    static void queueRefreshOn(GameObject& object, unsigned changes = kPoseChanged | kScaleChanged);
    // Whether one of the object's colliders keeps it findable by the broad-phase (see PhysicsWorld).
    static void updateFoundByBroadPhase(GameObject& object);
    bool holdsItsObject() const;

    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider with no Rigidbody2D above it
    Placement placed_;
    std::string shapeName_;  // "shape" from content; empty keeps `shape` as code set it
    bool shapeResolved_ = false;
    bool refreshQueued_ = false;
};

}  // namespace pb
