/*
 * Drives an enemy through its rigid body: Start caches the body, player and scale, FixedUpdate
 * aims the velocity, and LateUpdate reads it back to choose the facing.
 */
#include "game/enemies/physics_chasers.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/default_controller.h"

namespace pb {

template <class Self>
void PhysicsChaser<Self>::describe(TypeBuilder<Self>& t) {
    t.template field<float>("moveSpeed", &Self::moveSpeed);
}

template <class Self>
void PhysicsChaser<Self>::Start() {
    rb = gameObject().template GetComponent<Rigidbody2D>();
    player.reset(world().template FindObjectOfType<defaultController>());
    moveSpeed = kChaseSpeed;
    localScale = gameObject().localScale();
}

template <class Self>
void PhysicsChaser<Self>::FixedUpdate() {
    Rigidbody2D* body = rb;
    defaultController* target = player.get();
    if (!body || !target) return;
    // Normalising makes the speed independent of the gap: a player 3 right and 4 up gives (0.6,
    // 0.8), and at moveSpeed 2 a velocity of (1.2, 1.6).
    directionToPlayer = (target->gameObject().position() - gameObject().position()).normalized();
    body->setVelocity(directionToPlayer * moveSpeed);
}

template <class Self>
void PhysicsChaser<Self>::LateUpdate() {
    Rigidbody2D* body = rb;
    if (!body) return;
    const float vx = body->velocity().x;
    // At exactly zero horizontal velocity neither branch runs, so the last facing is kept.
    if (vx > 0)
        gameObject().setLocalScale(localScale);
    else if (vx < 0)
        gameObject().setLocalScale({-localScale.x, localScale.y});
}

// The member templates are defined in this source file, so a new kind needs its own instantiation
// here to link.
template class PhysicsChaser<enemy>;
template class PhysicsChaser<clownMotion>;

}  // namespace pb
