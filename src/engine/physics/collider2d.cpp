/*
 * Turns the shape described on an object into a Box2D fixture and keeps it in step with the
 * object's transform. attach() picks the body, works out the pose in that body's frame and records
 * it in placed_, while detach() undoes all of that. A transform set by code only queues the
 * collider with the physics world, which calls refresh() at the start of its next fixed step.
 * refresh() compares a new placement with placed_ and rebuilds only on a difference, because a
 * rebuild ends and restarts contacts.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb {

namespace {

// Box2D asserts on shapes without area; an object scaled to nothing (a pop-in effect) keeps a speck.
constexpr float kMinExtent = 0.001f;
// Rounding in the transform chain moves a child's pose by a hair from step to step; only a real
// change rebuilds its fixture (and so ends and restarts its contacts).
constexpr float kPlacementTolerance = 1e-4f;

bool near(float a, float b) {
    return std::fabs(a - b) <= kPlacementTolerance;
}
bool near(Vec2 a, Vec2 b) {
    return near(a.x, b.x) && near(a.y, b.y);
}

}  // namespace

// The body is compared exactly, since the other values are in its frame and mean another place on
// another body. A circle leaves halfSize at zero and a box leaves radius at zero, so switching
// shape also shows as a change. Angles are not wrapped: a full turn counts as different and costs
// a rebuild.
bool Collider2D::Placement::sameAs(const Placement& other) const {
    return body == other.body && near(center, other.center) && near(angle, other.angle) &&
           near(halfSize, other.halfSize) && near(radius, other.radius);
}

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field("shape", &Collider2D::shapeName_)
        .field("size", &Collider2D::size)
        .field("radius", &Collider2D::radius)
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness);
}

PhysicsWorld* Collider2D::physics() const {
    return world().service<PhysicsWorld>();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::onAttached() {
    // The object has a single listener slot, so the first collider takes it and queueRefreshOn()
    // covers its siblings.
    if (!gameObject().transformListener()) gameObject().setTransformListener(this);
}

void Collider2D::onActiveChanged(bool active) {
    if (active) {
        attach();
    } else {
        detach();
    }
}

void Collider2D::onRemoved() {
    if (gameObject().transformListener() == this) gameObject().setTransformListener(nullptr);
    detach();
}

void Collider2D::transformSetByCode(unsigned changes) {
    queueRefreshOn(gameObject(), changes);
}

void Collider2D::queueRefreshOn(GameObject& object, unsigned changes) {
    for (const auto& c : object.components()) {
        if (c->typeId() != typeIdOf<Collider2D>()) continue;
        auto* collider = static_cast<Collider2D*>(c.get());
        // Without a fixture no placement can be stale; attach() reads the transform afresh when it
        // makes one.
        if (!collider->fixture_) continue;
        // On a rigidbody's body, which moved with the object above that carries one, the shape is
        // where it was; a collider's own static body stays where it is put and must follow.
        if ((changes & kMovedWithBody) && !collider->ownBody_) continue;
        collider->physics()->queueRefresh(*collider);
    }
}

// The comparison with zero is exact, which works because placementOn() computes no offset between
// body and object when they are the same object.
bool Collider2D::holdsItsObject() const {
    // The body's origin is the object's place, and a shape centred there holds it however the
    // shape is scaled or turned.
    if (!fixture_ || placed_.center.x != 0 || placed_.center.y != 0) return false;
    const Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
    return own && own->body_ && placed_.body == own->body_;
}

// Has to run after each change to fixture_ or placed_. It looks at all the colliders, because a
// sibling may still hold the object when this one no longer does.
void Collider2D::updateFoundByBroadPhase(GameObject& object) {
    bool found = false;
    for (const auto& c : object.components())
        if (c->typeId() == typeIdOf<Collider2D>() &&
            static_cast<const Collider2D*>(c.get())->holdsItsObject())
            found = true;
    object.setFoundByBroadPhase(found);
}

void Collider2D::resolveShape() {
    if (shapeResolved_) return;
    shapeResolved_ = true;
    if (shapeName_ == "box") {
        shape = ColliderShape::Box;
    } else if (shapeName_ == "circle") {
        shape = ColliderShape::Circle;
    } else if (!shapeName_.empty()) {
        spdlog::error("Collider2D on '{}': unknown shape \"{}\" (box or circle); using box",
                      gameObject().name(), shapeName_);
        shape = ColliderShape::Box;
    }
    // Writes the outcome back, so the described "shape" field agrees with the shape in use, also
    // after an unknown name fell back to box.
    shapeName_ = shape == ColliderShape::Circle ? "circle" : "box";
}

// Undoes the body's pose to get the object's place in the body's frame. With the body at (10, 0)
// turned 90 degrees and the object at (10, 2) also turned 90, the difference (0, 2) turned back by
// 90 gives (2, 0), and the remaining turn is 0.
Collider2D::Placement Collider2D::placementOn(b2Body* body, const GameObject& bodyObject) const {
    const GameObject& object = gameObject();
    Placement p;
    p.body = body;
    Vec2 where{};
    float turn = 0;
    if (&bodyObject != &object) {
        const float bodyDegrees = bodyObject.rotation();
        where = rotate(object.position() - bodyObject.position(), -bodyDegrees);
        turn = object.rotation() - bodyDegrees;
    }
    const Vec2 scale = object.lossyScale();
    // The offset keeps the sign of the scale, so a mirrored object carries its shape to the other
    // side: offset (1, 0) at scale (-2, 1) becomes (-2, 0). The extents below take absolute values
    // instead.
    p.center = where + rotate({offset.x * scale.x, offset.y * scale.y}, turn);
    p.angle = turn * kDegToRad;
    if (shape == ColliderShape::Box) {
        p.halfSize = {std::max(kMinExtent, std::fabs(size.x * scale.x) / 2),
                      std::max(kMinExtent, std::fabs(size.y * scale.y) / 2)};
    } else {
        // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
        // gives 1.5.
        p.radius = std::max(kMinExtent, std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    }
    return p;
}

void Collider2D::attach() {
    if (fixture_ || !gameObject().activeInHierarchy()) return;
    PhysicsWorld* physics = this->physics();
    if (!physics) return;
    resolveShape();

    b2Body* body = nullptr;
    const GameObject* bodyObject = &gameObject();
    Rigidbody2D* rb = attachedRigidbody();
    if (rb) {
        rb->ensureBody();
        // ensureBody() may leave body_ null; the collider then falls back to a static body of its
        // own.
        if (rb->body_) {
            body = rb->body_;
            bodyObject = &rb->gameObject();
        }
    }
    if (body && ownBody_) {
        physics->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (!body) {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(gameObject().position());
            def.angle = gameObject().rotation() * kDegToRad;
            ownBody_ = physics->box2d().CreateBody(&def);
        }
        body = ownBody_;
    }

    const Placement p = placementOn(body, *bodyObject);
    // Both shapes are declared outside the branches because def.shape points at one of them until
    // CreateFixture() clones it.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape == ColliderShape::Box) {
        box.SetAsBox(p.halfSize.x, p.halfSize.y, toB2(p.center), p.angle);
        def.shape = &box;
    } else {
        circle.m_p = toB2(p.center);
        circle.m_radius = p.radius;
        def.shape = &circle;
    }
    def.density = 1;  // the body rescales its mass to what it was asked for
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    const CollisionLayers& layers = physics->layers();
    int layer = gameObject().layer();
    // The layer becomes a shift count and an array index below, so it must lie in 0 to count - 1;
    // with 3 layers, layer 3 is replaced by 0.
    if (layer < 0 || layer >= layers.count()) {
        spdlog::error("Collider2D on '{}': layer {} is not one of the {} collision layers; using Default",
                      gameObject().name(), layer, layers.count());
        layer = 0;
    }
    def.filter.categoryBits = layers.categoryBits(layer);
    def.filter.maskBits = layers.maskBits(layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    placed_ = p;
    if (Rigidbody2D* owner = rigidbodyOf(body)) owner->refreshMass();
    // Comes after fixture_ and placed_ are set, since holdsItsObject() reads both.
    updateFoundByBroadPhase(gameObject());
}

void Collider2D::detach() {
    if (fixture_) {
        b2Body* body = fixture_->GetBody();
        // Destroying a touching fixture calls the contact listener, which finds this collider
        // through the fixture's user data, so the collider must still be alive here.
        body->DestroyFixture(fixture_);
        fixture_ = nullptr;
        placed_ = {};
        // A body whose object goes in this same removal is about to go too: nothing to weigh.
        if (Rigidbody2D* owner = rigidbodyOf(body); owner && !owner->gameObject().destroyRequested())
            owner->refreshMass();
        updateFoundByBroadPhase(gameObject());
    }
    if (ownBody_) {
        physics()->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
}

void Collider2D::refresh() {
    if (!gameObject().activeInHierarchy()) return;
    // PhysicsWorld::destroyBody() clears fixture_ and queues the colliders that outlive the body;
    // they find their new one here.
    if (!fixture_) {
        attach();
        return;
    }
    b2Body* body = nullptr;
    const GameObject* bodyObject = &gameObject();
    if (Rigidbody2D* rb = attachedRigidbody()) {
        rb->ensureBody();
        if (rb->body_) {
            body = rb->body_;
            bodyObject = &rb->gameObject();
        }
    }
    if (!body && ownBody_) {
        body = ownBody_;
        // Moved before the comparison: the placement is relative to this body, so a plain move or
        // turn compares equal and the fixture and its contacts stay.
        placeBodyAtObject(ownBody_, gameObject());
    }
    // A body that changed fails the comparison, and having none at all skips it; both lead to a
    // rebuild, in which attach() chooses again.
    if (body && placementOn(body, *bodyObject).sameAs(placed_)) return;
    detach();
    attach();
}

}  // namespace pb
