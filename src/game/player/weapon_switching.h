#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
struct GunRow;

// Shows one of the player's weapons and the buttons that fire it, hiding every other weapon and
// button. The selected weapon is only the pattern of shown objects; the level starts on the default gun.
// The weapons, their buttons and the operations that show them are the gun table's: one field per
// weapon object and per button, one operation per weapon a selector chooses, under the table's names.
class weaponSwitching : public Behaviour {
public:
    weaponSwitching();

    // In the table's order, each row's weapon; then each row's buttons.
    std::vector<Ref<GameObject>> weapons;
    std::vector<Ref<GameObject>> buttons;

    // Shows the weapon of the table's row `row` and its buttons.
    void select(size_t row);

    void Start() override;

    static void describe(TypeBuilder<weaponSwitching>& t);
};

}  // namespace pb
