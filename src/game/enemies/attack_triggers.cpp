/*
 * Answers colliders entering or leaving enemy areas by setting animator booleans, an effect
 * object's active state or the shared particle switch. The player is recognised by object name
 * alone, through isPlayerByName, which the attack rules in the header use as well. None of the
 * handlers counts who is inside, so the latest event decides the state.
 */
#include "game/enemies/attack_triggers.h"

#include <string_view>

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/services/sound_manager_script.h"
#include "game/ui/particle_ctrl.h"

namespace pb {

namespace {
// Compared exactly, case included: a player object with another name sets off none of the areas
// that test for it.
constexpr std::string_view kPlayerName = "defaultCharacter";

bool isPlayer(const Collider2D& other) {
    return isPlayerByName(other.gameObject());
}

void setBool(const Ref<Animator>& animator, std::string_view name, bool value) {
    if (Animator* a = animator.get()) a->SetBool(name, value);
}

void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

bool isPlayerByName(const GameObject& other) {
    return other.name() == kPlayerName;
}

void Objectdisable::describe(TypeBuilder<Objectdisable>& t) {
    t.field("particlesystem", &Objectdisable::particlesystem);
}

void Objectdisable::OnTriggerEnter2D(Collider2D& other) {
    if (isPlayer(other)) show(particlesystem, true);
}

void Objectdisable::OnTriggerExit2D(Collider2D& other) {
    if (isPlayer(other)) show(particlesystem, false);
}

void clownAnim::describe(TypeBuilder<clownAnim>& t) {
    t.field("anim", &clownAnim::anim);
}

void clownAnim::OnTriggerEnter2D(Collider2D& other) {
    const bool player = isPlayer(other);
    // Both booleans are written on each entry, so they stay opposite whichever was set before.
    setBool(anim, "isShooting", player);
    setBool(anim, "isWalking", !player);
}

void clownShooting::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().GetComponent<particleCtrl>()) {
        particleCtrl::disabled = false;
        SoundManagerScript::PlaySound("hit");
    } else {
        particleCtrl::disabled = true;
    }
}

}  // namespace pb
