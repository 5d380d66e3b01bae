/*
 * Registers the chain saw's blood spray beside the inherited damage, and hides it at start.
 */
#include "game/combat/contact_weapons.h"

namespace pb {

void chainSaw::describe(TypeBuilder<chainSaw>& t) {
    ContactWeapon::describe(t);
    t.field("blood", &chainSaw::blood);
}

void chainSaw::Start() {
    if (GameObject* spray = blood.get()) spray->SetActive(false);
}

}  // namespace pb
