/*
 * Joins a button's refused presses to a sound and a shake; cueRefusal can also be called directly
 * for a press refused by other code.
 */
#include "game/ui/refusal_cue.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_shake.h"
#include "game/services/sound_manager_script.h"

namespace pb {

void cueRefusal(GameObject& button) {
    SoundManagerScript::PlaySound("refuse");
    if (UiShake* shake = button.GetComponent<UiShake>()) shake->Shake();
}

void refusalCue::describe(TypeBuilder<refusalCue>&) {}

void refusalCue::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    // The listener holds a reference instead of a bare pointer, so a call after the object is gone
    // finds nothing and does nothing.
    Ref<GameObject> self(gameObject());
    button->addListener(
        [self] {
            if (GameObject* o = self.get()) cueRefusal(*o);
        },
        Button::Listen::refused);
}

}  // namespace pb
