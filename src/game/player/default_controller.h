#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Animator;
class Joystick;
class Rigidbody2D;

// Steers the player character with the on-screen joystick and turns its sprite to face the way it
// walks. Enemies chase the object that carries this.
class defaultController : public Behaviour {
public:
    float moveSpeed = 0;  // units per second at full deflection
    Ref<Joystick> joystick;

    void Shooting();
    void isdefense();
    void isnotdefense();
    void Special1();
    void hit();
    // Faces right or left for this frame whichever way it walks (the guns aim that way), at once,
    // so that the aim set after it is measured from the facing the frame ends with.
    void faceAim(bool right);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<defaultController>& t);

private:
    void setTrigger(const char* name);
    void setBool(const char* name, bool value);
    void applyFacing();

    Ref<Rigidbody2D> rb;
    Ref<Animator> anim;
    float dirX = 0;
    float dirY = 0;
    bool facingRight = true;
    // The scale the character was placed with; its x sign is the facing, and writing it back every
    // frame undoes any other change to the scale.
    Vec2 localScale{1, 1};
    std::optional<bool> aimFacesRight_;  // this frame's facing from the aim, over the walk's
};

}  // namespace pb
