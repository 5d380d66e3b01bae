#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

class b2Body;

namespace pb {

template <class T>
class TypeBuilder;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// One Box2D body for its object. The world is top-down: there is no gravity. Setting the object's
// position or rotation from code moves the body; after each step the body moves the object.
// The fields are read when the body is made, the first time the object is active (content and
// templates have set them by then); later changes to them have no effect.
// In a world without a PhysicsWorld there is no body: the velocity is then kept as a plain value (an
// impulse changes it by impulse / mass) so that code which sets and reads it still runs, and nothing
// moves.
class Rigidbody2D : public Component, private TransformListener {
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;        // kg; the fixtures' density is chosen to give this mass
    float linearDrag = 0;  // Box2D linear damping
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool bullet = false;  // continuous collision for fast projectiles

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    // The body's mass: `mass` for a dynamic body, 0 for kinematic and static ones, which no force moves.
    float getMass() const;
    // Moves the body to `worldPosition` over the next step, as a motion (contacts behave as for any
    // moving body, unlike setPosition's jump), leaving its velocity as it was afterwards. Box2D moves
    // no body more than 2 units in one step, so a farther target is left short of.
    void MovePosition(Vec2 worldPosition);

    b2Body* body() const { return body_; }

    static void describe(TypeBuilder<Rigidbody2D>& t);

protected:
    void onAttached() override;
    void onActiveChanged(bool active) override;
    void onRemoved() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void transformSetByCode(unsigned changes) override;
    PhysicsWorld* physics() const;
    // Makes the body if there is a physics world and none exists yet; colliders call it too, since
    // they may become active before the body's own component in the same batch.
    void ensureBody();
    void takeCollidersBelow();
    bool walksTo(Vec2 target) const;
    void refreshMass();

    b2Body* body_ = nullptr;
    uint32_t moverSlot_ = 0;  // in the physics world's row of moving bodies
    std::string typeName_;    // "type" from content; empty keeps `bodyType` as code set it
    Vec2 velocity_{};         // without a body
    float angularVelocity_ = 0;
    std::optional<Vec2> moveTarget_;
    Vec2 velocityBeforeMove_{};
    bool walking_ = false;  // moveTarget_ is where code walked the object, not a MovePosition
};

}  // namespace pb
