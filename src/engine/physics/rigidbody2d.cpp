#include "engine/physics/rigidbody2d.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/scratch.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace pb {

namespace {

const char* bodyTypeName(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Static:
            return "static";
        case BodyType::Dynamic:
            break;
    }
    return "dynamic";
}

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.field("type", &Rigidbody2D::typeName_)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .field("bullet", &Rigidbody2D::bullet);
}

PhysicsWorld* Rigidbody2D::physics() const {
    return world().service<PhysicsWorld>();
}

// From here on, moves made by code reach transformSetByCode, which does nothing until there is a
// body.
void Rigidbody2D::onAttached() {
    gameObject().setTransformListener(this);
}

void Rigidbody2D::onActiveChanged(bool active) {
    if (!active) {
        // Disabling ends the body's contacts; Box2D keeps its velocity for when it comes back.
        if (body_) body_->SetEnabled(false);
        return;
    }
    if (!body_) {
        ensureBody();
        return;
    }
    // The pose is set first, so that enabling the body enters its fixtures in Box2D's broad phase
    // where the object stands now.
    placeBodyAtObject(body_, gameObject());
    body_->SetEnabled(true);
}

void Rigidbody2D::onRemoved() {
    // If another listener has taken the place since, it is left alone.
    if (gameObject().transformListener() == this) gameObject().setTransformListener(nullptr);
    if (!body_) return;
    if (PhysicsWorld* physics = this->physics()) {
        // The row of movers holds a bare pointer to the body, so the entry has to go before the
        // body is destroyed.
        physics->removeMover(*this);
        physics->destroyBody(body_);
    }
    body_ = nullptr;
    gameObject().setCarriesBody(false);
}

void Rigidbody2D::ensureBody() {
    if (body_) return;
    PhysicsWorld* physics = this->physics();
    if (!physics) return;

    const std::string& name = gameObject().name();
    // A type named in content wins over bodyType; an empty name leaves bodyType as it is.
    if (!typeName_.empty()) {
        if (typeName_ == "dynamic") {
            bodyType = BodyType::Dynamic;
        } else if (typeName_ == "kinematic") {
            bodyType = BodyType::Kinematic;
        } else if (typeName_ == "static") {
            bodyType = BodyType::Static;
        } else {
            spdlog::error(
                "Rigidbody2D on '{}': unknown type \"{}\" (dynamic, kinematic or static); using dynamic",
                name, typeName_);
            bodyType = BodyType::Dynamic;
        }
    }
    typeName_ = bodyTypeName(bodyType);
    // Written as a negation so that NaN is caught as well as zero and negative masses; refreshMass
    // relies on a positive value.
    if (!(mass > 0)) {
        spdlog::error("Rigidbody2D on '{}': mass {} is not positive; using 1", name, mass);
        mass = 1;
    }

    b2BodyDef def;
    def.type = toB2(bodyType);
    def.position = toB2(gameObject().position());
    def.angle = gameObject().rotation() * kDegToRad;
    def.linearVelocity = toB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.bullet = bullet;
    // A collider may ask for the body before this component is told that it is active, so the
    // state is read from the object.
    def.enabled = gameObject().activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics->box2d().CreateBody(&def);
    gameObject().setCarriesBody(true);
    // A static body is not moved by a step, so it has no pose to copy back to its object.
    if (bodyType != BodyType::Static) physics->addMover(*this);
    refreshMass();
    // This needs body_ to be set already: the walk compares each collider's body with it.
    takeCollidersBelow();
}

// Colliders made before this body sit on a body further up or on their own; this one is nearer.
void Rigidbody2D::takeCollidersBelow() {
    static thread_local Scratch<GameObject*> scratch;
    auto lease = scratch.take();
    std::vector<GameObject*>& stack = *lease;
    stack.push_back(&gameObject());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // An object with a Rigidbody2D of its own keeps its colliders, and skipping it also leaves
        // out everything beneath it.
        if (object != &gameObject() && object->GetComponent<Rigidbody2D>()) continue;
        for (const auto& c : object->components()) {
            if (c->typeId() != typeIdOf<Collider2D>()) continue;
            auto* collider = static_cast<Collider2D*>(c.get());
            // A collider without a fixture has nothing to move over, and one already on this body
            // stays as it is.
            if (collider->fixture_ && collider->placed_.body != body_) {
                collider->detach();
                collider->attach();
            }
        }
        for (GameObject* child : object->children()) stack.push_back(child);
    }
}

void Rigidbody2D::refreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from density; scaling what density 1 gives keeps the fixtures' centre and
    // inertia while the total is exactly `mass`. It has just worked that out afresh: every fixture
    // made or destroyed does so, ours all having a density, and a body with none weighs nothing.
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0) {
        // Inertia grows in proportion to mass while the shape stays the same. If density 1 gives
        // mass 4 and inertia 6, a `mass` of 2 makes the factor 0.5 and the inertia 3.
        data.I *= mass / data.mass;
    } else {
        // Without fixtures there is nothing to scale, so the body gets its whole mass at its
        // origin and no inertia.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    body_->SetMassData(&data);
}

void Rigidbody2D::transformSetByCode(unsigned changes) {
    if (!body_) return;
    if (changes & kPoseChanged) {
        if (walksTo(gameObject().position())) {
            if (!moveTarget_) physics()->queueMove(*this);
            moveTarget_ = gameObject().position();
            walking_ = true;
        } else {
            // A jump replaces the walk it interrupts, not a MovePosition asked for.
            if (walking_) moveTarget_.reset();
            walking_ = false;
            placeBodyAtObject(body_, gameObject());
        }
    }
    // The shapes on this object sit on the body where they did, unless a new scale resized them.
    if (changes & kScaleChanged) Collider2D::queueRefreshOn(gameObject());
}

// A dynamic body that code walks a short way (an enemy's step towards the player, every frame)
// goes there through the solver at the next step, as MovePosition takes it. Placed there at once it
// stood inside its neighbours for the solver to push back out, and its broad-phase box, stretched
// along the push and shrunk again by the next placement, left the tree and went back nearly every
// step, offering every body around as a pair: a crowd cost the square of its size and more.
bool Rigidbody2D::walksTo(Vec2 target) const {
    if (body_->GetType() != b2_dynamicBody || !body_->IsEnabled()) return false;
    if (!body_->IsFixedRotation() && gameObject().rotation() * kDegToRad != body_->GetAngle()) return false;
    return distance(fromB2(body_->GetPosition()), target) <= PhysicsWorld::kLongestWalk;
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (body_) {
        body_->SetLinearVelocity(toB2(v));
    } else {
        velocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

// The `true` wakes a sleeping body, which would otherwise ignore the force. Without a body the
// force is dropped, since there is no step to spread it over.
void Rigidbody2D::AddForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_) {
        body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
    } else if (bodyType == BodyType::Dynamic && mass > 0) {
        // The same change of speed that Box2D would give: an impulse of 6 on mass 3 adds 2. The
        // test above keeps a mass of zero out of the division.
        velocity_ += impulse / mass;
    }
}

float Rigidbody2D::getMass() const {
    if (body_) return body_->GetMass();
    return bodyType == BodyType::Dynamic ? mass : 0;
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!body_) {
        gameObject().setPosition(worldPosition);
        return;
    }
    if (!moveTarget_) physics()->queueMove(*this);
    moveTarget_ = worldPosition;
    walking_ = false;
}

}  // namespace pb
