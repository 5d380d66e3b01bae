/*
 * Copies the weapon object's active state to the selector each frame; `weaponCycle` reads that
 * chosen state to find its starting place.
 */
#include "game/player/weapon_mark.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"

namespace pb {

void weaponMark::describe(TypeBuilder<weaponMark>& t) {
    t.field("weapon", &weaponMark::weapon);
}

void weaponMark::Update() {
    const GameObject* held = weapon.get();
    if (Button* selector = gameObject().GetComponent<Button>())
        selector->setChosen(held && held->activeSelf());
}

}  // namespace pb
