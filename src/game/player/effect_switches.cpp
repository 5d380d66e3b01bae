/*
 * Two independent sets of switches that show and hide effect objects by activating them. Both
 * start with everything hidden, and each operation sets both of its objects, so the result doesn't
 * depend on what was shown before or on the order of calls.
 */
#include "game/player/effect_switches.h"

#include "engine/core/registry.h"

namespace pb {

namespace {
// An unset reference is skipped, so a gun with only one of its objects assigned still switches
// that one.
void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void redgunControl::describe(TypeBuilder<redgunControl>& t) {
    t.field("fire", &redgunControl::fire)
        .field("fireparticles", &redgunControl::fireparticles)
        .operation("Fire", &redgunControl::Fire)
        .operation("Fireoff", &redgunControl::Fireoff);
}

void redgunControl::Start() {
    Fireoff();
}

void redgunControl::Fire() {
    setShown(fire, true);
    setShown(fireparticles, true);
}

void redgunControl::Fireoff() {
    setShown(fire, false);
    setShown(fireparticles, false);
}

void clowngun::describe(TypeBuilder<clowngun>& t) {
    t.field("yellowparticles", &clowngun::yellowparticles)
        .field("blueparticles", &clowngun::blueparticles)
        .operation("yellowparts", &clowngun::yellowparts)
        .operation("blueparts", &clowngun::blueparts)
        .operation("particlesOff", &clowngun::particlesOff);
}

void clowngun::Start() {
    particlesOff();
}

// Hiding the other colour here is what keeps the two sprays from showing together, with no need to
// call particlesOff first.
void clowngun::yellowparts() {
    setShown(yellowparticles, true);
    setShown(blueparticles, false);
}

void clowngun::blueparts() {
    setShown(yellowparticles, false);
    setShown(blueparticles, true);
}

void clowngun::particlesOff() {
    setShown(yellowparticles, false);
    setShown(blueparticles, false);
}

}  // namespace pb
