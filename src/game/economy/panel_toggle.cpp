/*
 * Switches one panel object on or off through operations registered by name, and does nothing when
 * the panel reference is empty.
 */
#include "game/economy/panel_toggle.h"

#include "engine/core/registry.h"

namespace pb {

void PanelToggle::describe(TypeBuilder<PanelToggle>& t) {
    t.field("panel", &PanelToggle::panel)
        .operation("Toggle", &PanelToggle::Toggle)
        .operation("Show", &PanelToggle::Show)
        .operation("Hide", &PanelToggle::Hide);
}

void PanelToggle::Toggle() {
    // The current state is read from the panel itself, so a toggle stays right after Show or Hide
    // has changed it.
    if (GameObject* shown = panel.get()) shown->SetActive(!shown->activeSelf());
}

void PanelToggle::Show() {
    if (GameObject* shown = panel.get()) shown->SetActive(true);
}

void PanelToggle::Hide() {
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

}  // namespace pb
