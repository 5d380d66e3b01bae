/*
 * Sets the effect active or inactive each frame from the shared `disabled` flag, overriding any
 * other change to its state.
 */
#include "game/ui/particle_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace pb {

void particleCtrl::describe(TypeBuilder<particleCtrl>& t) {
    t.field("particleEffect", &particleCtrl::particleEffect);
}

void particleCtrl::Update() {
    if (GameObject* effect = particleEffect.get()) effect->SetActive(!disabled);
}

}  // namespace pb
