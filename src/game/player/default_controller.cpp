/*
 * Turns stick input into movement and facing across the frame's stages. Update stores the
 * velocity, FixedUpdate hands it to the body, and LateUpdate settles the facing once the aim has
 * had its chance to call faceAim. The remaining operations only set animator parameters.
 */
#include "game/player/default_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/joystick.h"

namespace pb {

void defaultController::describe(TypeBuilder<defaultController>& t) {
    t.field("moveSpeed", &defaultController::moveSpeed)
        .field("joystick", &defaultController::joystick)
        .operation("Shooting", &defaultController::Shooting)
        .operation("isdefense", &defaultController::isdefense)
        .operation("isnotdefense", &defaultController::isnotdefense)
        .operation("Special1", &defaultController::Special1)
        .operation("hit", &defaultController::hit);
}

void defaultController::Start() {
    rb = gameObject().GetComponent<Rigidbody2D>();
    anim = gameObject().GetComponent<Animator>();
    // Start's copy is the one that later flips work on, so the placed size is kept.
    localScale = gameObject().localScale();
}

void defaultController::Update() {
    Joystick* stick = joystick.get();
    if (!stick) return;
    dirX = stick->Horizontal() * moveSpeed;
    dirY = stick->Vertical() * moveSpeed;
    setBool("isWalking", dirX != 0 || dirY != 0);
}

void defaultController::FixedUpdate() {
    // Both axes are overwritten on each physics step, so a velocity given to the body by something
    // else does not last.
    if (Rigidbody2D* body = rb.get()) body->setVelocity({dirX, dirY});
}

void defaultController::LateUpdate() {
    // The aim outranks the walk; with neither an aim nor sideways movement, the last facing stays.
    if (aimFacesRight_)
        facingRight = *aimFacesRight_;
    else if (dirX > 0)
        facingRight = true;
    else if (dirX < 0)
        facingRight = false;
    // An aim counts for one frame, so faceAim must be called again each frame to keep hold of the
    // facing.
    aimFacesRight_.reset();
    applyFacing();
}

void defaultController::faceAim(bool right) {
    aimFacesRight_ = right;
    facingRight = right;
    applyFacing();
}

void defaultController::applyFacing() {
    // Flips only when sign and facing disagree, so repeated calls are harmless: facing left turns
    // 0.8 into -0.8, and the next call leaves it there.
    if ((facingRight && localScale.x < 0) || (!facingRight && localScale.x > 0)) localScale.x = -localScale.x;
    gameObject().setLocalScale(localScale);
}

void defaultController::Shooting() {
    setTrigger("shooting");
}
void defaultController::isdefense() {
    setBool("isDefending", true);
}
void defaultController::isnotdefense() {
    setBool("isDefending", false);
}
void defaultController::Special1() {
    setTrigger("special1");
}
void defaultController::hit() {
    setTrigger("Hammer");
}

void defaultController::setTrigger(const char* name) {
    if (Animator* a = anim.get()) a->SetTrigger(name);
}

void defaultController::setBool(const char* name, bool value) {
    if (Animator* a = anim.get()) a->SetBool(name, value);
}

}  // namespace pb
