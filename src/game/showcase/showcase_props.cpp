/*
 * Moves the showcase scene's props and answers its buttons. Two behaviours place their own objects
 * each frame, one from the running time and one from a joystick, and both face them by the sign of
 * the x scale. Another sweeps a slider and an image fill on sine waves, shakes the camera on a
 * repeat started in Start, and counts presses. References are resolved at the point of use, so a
 * part that is unset is skipped.
 */
#include "game/showcase/showcase_props.h"

#include <cmath>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/services/camera_shake.h"

namespace pb {

void Orbiter::describe(TypeBuilder<Orbiter>& t) {
    t.field("centre", &Orbiter::centre)
        .field("radius", &Orbiter::radius)
        .field("degreesPerSecond", &Orbiter::degreesPerSecond)
        .field("phase", &Orbiter::phase);
}

void Orbiter::Update() {
    // Worked out from the total time instead of added up per frame, so the orbit gathers no error:
    // with the defaults, two seconds give 0 + 45 * 2 = 90 degrees.
    float angle = phase + degreesPerSecond * float(world().time().time);
    gameObject().setPosition(centre + rotate({radius, 0}, angle));
    // Facing by flip, as every actor of the game does: right when moving right.
    Vec2 velocity = rotate({0, degreesPerSecond >= 0 ? 1.0f : -1.0f}, angle);
    Vec2 scale = gameObject().localScale();
    // The abs drops the sign left by the frame before, so facing is set, not toggled, and the size
    // is kept: -2 becomes 2 when moving right.
    scale.x = std::abs(scale.x) * (velocity.x < 0 ? -1.0f : 1.0f);
    gameObject().setLocalScale(scale);
}

void JoystickWalker::describe(TypeBuilder<JoystickWalker>& t) {
    t.field("joystick", &JoystickWalker::joystick).field("speed", &JoystickWalker::speed);
}

void JoystickWalker::Update() {
    Joystick* stick = joystick.get();
    if (!stick) return;
    Vec2 axes = stick->Direction();
    gameObject().setPosition(gameObject().position() + axes * (speed * world().time().deltaTime));
    // With no sideways input the last facing stays, so stopping or walking straight up does not
    // turn the object.
    if (axes.x != 0) {
        Vec2 scale = gameObject().localScale();
        scale.x = std::abs(scale.x) * (axes.x < 0 ? -1.0f : 1.0f);
        gameObject().setLocalScale(scale);
    }
}

void ShowcaseDirector::describe(TypeBuilder<ShowcaseDirector>& t) {
    t.field("slider", &ShowcaseDirector::slider)
        .field("fill", &ShowcaseDirector::fill)
        .field("counter", &ShowcaseDirector::counter)
        .field("shakeEvery", &ShowcaseDirector::shakeEvery)
        .operation("Shake", &ShowcaseDirector::Shake)
        .operation("Press", &ShowcaseDirector::Press);
}

void ShowcaseDirector::Start() {
    // Zero or a negative interval starts no repeat; otherwise the first shake comes after 1.5
    // seconds.
    if (shakeEvery > 0) InvokeRepeating("Shake", 1.5f, shakeEvery);
}

void ShowcaseDirector::Update() {
    float t = float(world().time().time);
    // The factor swings between 0.2 and 0.9, so a slider from 0 to 10 moves between 2 and 9 and
    // never reaches its ends.
    if (Slider* s = slider.get())
        s->setValue(s->minValue + (s->maxValue - s->minValue) * (0.55f + 0.35f * std::sin(t)));
    if (Image* f = fill.get()) f->setFillAmount(0.5f + 0.5f * std::sin(t * 0.7f));
}

void ShowcaseDirector::Shake() {
    shakeCamera(3, 0.3f);
}

void ShowcaseDirector::Press() {
    ++presses;
    if (Text* c = counter.get()) c->setText("Presses: " + intText(presses));
}

}  // namespace pb

namespace pb {

void SceneLink::describe(TypeBuilder<SceneLink>& t) {
    t.operation("Open", &SceneLink::Open, NameKind::Scene);
}

void SceneLink::Open(const std::string& scene) {
    if (SceneManager* scenes = world().service<SceneManager>()) scenes->LoadScene(scene);
}

}  // namespace pb
