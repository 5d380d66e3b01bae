/*
 * Carries the saved control options to the joystick, the mirrored objects and the fire buttons.
 * Start applies them once; Update does so again only when the store's revision has moved and one
 * of these three choices differs from `applied_`, the record of what the controls now show.
 */
#include "game/ui/control_options.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/shared/player_options.h"

namespace pb {

void ControlOptions::describe(TypeBuilder<ControlOptions>& t) {
    t.field("joystick", &ControlOptions::joystick)
        .field("mirrored", &ControlOptions::mirrored)
        .field("fireButtons", &ControlOptions::fireButtons);
}

// The same reading as the settings screen's, so the buttons never show a size the screen does not.
ControlOptions::Choices ControlOptions::read() const {
    const player_options::Options options = player_options::read(world().service<SettingsStore>());
    return {options.floatingJoystick, options.leftHanded, options.buttonScale};
}

void ControlOptions::apply(const Choices& wanted) {
    if (Joystick* stick = joystick.get()) stick->floating = wanted.floating;
    // Mirroring flips an object from wherever it is, so it runs only on a change; a second flip
    // would undo the first. `applied_` begins right-handed, matching the layout as placed.
    if (wanted.leftHanded != applied_.leftHanded)
        for (const Ref<GameObject>& object : mirrored)
            if (GameObject* o = object.get()) mirrorHorizontally(*o);
    if (RectTransform* buttons = fireButtons.get()) buttons->scale = wanted.buttonScale;
    applied_ = wanted;
}

void ControlOptions::Start() {
    // The result is dropped: the call lets the watch see the current revision, which the next line
    // applies.
    options_.changed(player_options::revision(world().service<SettingsStore>()));
    apply(read());
}

void ControlOptions::Update() {
    if (!options_.changed(player_options::revision(world().service<SettingsStore>()))) return;
    const Choices wanted = read();
    if (wanted.floating != applied_.floating || wanted.leftHanded != applied_.leftHanded ||
        wanted.buttonScale != applied_.buttonScale)
        apply(wanted);
}

}  // namespace pb
