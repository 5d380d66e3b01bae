#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Rigidbody2D;
class defaultController;

// Chases the player through its rigid body: every physics step its velocity points at the player at
// `moveSpeed`, and after every frame it faces the way that velocity runs. Its speed is fixed at 2 on
// the first frame, whatever the scene set.
template <class Self>
class PhysicsChaser : public Behaviour {
public:
    static constexpr float kChaseSpeed = 2;

    float moveSpeed = kChaseSpeed;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<Self>& t);

private:
    // On this object, so it lives exactly as long as this behaviour: no weak lookup each step.
    Rigidbody2D* rb = nullptr;
    Ref<defaultController> player;
    Vec2 directionToPlayer;
    Vec2 localScale{1, 1};  // as placed; the facing flips only its x
};

class enemy final : public PhysicsChaser<enemy> {};
class clownMotion final : public PhysicsChaser<clownMotion> {};

}  // namespace pb
