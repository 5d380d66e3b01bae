/*
 * Each frame, turns the button's interactable flag into the active state of two optional objects,
 * one the reverse of the other; without a button it counts as unlocked.
 */
#include "game/level/locked_look.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"

namespace pb {

void lockedLook::describe(TypeBuilder<lockedLook>& t) {
    t.field("lock", &lockedLook::lock).field("unlocked", &lockedLook::unlocked);
}

void lockedLook::Update() {
    const Button* button = gameObject().GetComponent<Button>();
    const bool locked = button && !button->interactable;
    if (GameObject* shown = lock.get()) shown->SetActive(locked);
    if (GameObject* open = unlocked.get()) open->SetActive(!locked);
}

}  // namespace pb
