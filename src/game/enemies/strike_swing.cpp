/*
 * Switches one referenced object on and off through two operations exposed by name; with the
 * reference empty, both leave everything as it is.
 */
#include "game/enemies/strike_swing.h"

#include "engine/core/registry.h"

namespace pb {

void strikeSwing::describe(TypeBuilder<strikeSwing>& t) {
    t.field("strike", &strikeSwing::strike)
        .operation("Raise", &strikeSwing::Raise)
        .operation("Lower", &strikeSwing::Lower);
}

void strikeSwing::Raise() {
    if (GameObject* area = strike.get()) area->SetActive(true);
}

void strikeSwing::Lower() {
    if (GameObject* area = strike.get()) area->SetActive(false);
}

}  // namespace pb
