#include "game/economy/panel_toggle.h"

#include "engine/core/registry.h"

namespace pb {

void PanelToggle::describe(TypeBuilder<PanelToggle>& t) {
    t.field("panel", &PanelToggle::panel).operation("Toggle", &PanelToggle::Toggle);
}

void PanelToggle::Toggle() {
    if (GameObject* shown = panel.get()) shown->SetActive(!shown->activeSelf());
}

}  // namespace pb
