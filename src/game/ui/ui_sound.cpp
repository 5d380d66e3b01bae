/*
 * Plays the named proceed and back sounds through SoundManagerScript, and hooks one of them to a
 * button's presses. The hook is added once, on waking, but each press looks up the uiSound and
 * reads the back flag afresh, so later changes to either count.
 */
#include "game/ui/ui_sound.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "game/services/sound_manager_script.h"

namespace pb {

void uiSound::describe(TypeBuilder<uiSound>& t) {
    t.operation("proceedSound", &uiSound::proceedSound).operation("backSound", &uiSound::backSound);
}

void uiSound::proceedSound() {
    SoundManagerScript::PlaySound("proceed");
}

void uiSound::backSound() {
    SoundManagerScript::PlaySound("back");
}

void pressSound::describe(TypeBuilder<pressSound>& t) {
    t.field("back", &pressSound::back);
}

void pressSound::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    // The button may still hold the listener after this component is gone, so it captures a Ref
    // and does nothing once that reads null.
    Ref<pressSound> self(this);
    button->addListener([self] {
        pressSound* hook = self.get();
        if (!hook) return;
        uiSound* sound = hook->gameObject().GetComponent<uiSound>();
        if (!sound) return;
        if (hook->back)
            sound->backSound();
        else
            sound->proceedSound();
    });
}

}  // namespace pb
