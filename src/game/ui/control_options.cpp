#include "game/ui/control_options.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/ui/player_options.h"

namespace pb {

namespace {

// A switch holds 0 or 1; anything else someone wrote is the default.
bool readSwitch(const SettingsStore& store, const char* key, int fallback) {
    int value = store.GetInt(key, fallback);
    return (value == 0 || value == 1 ? value : fallback) == 1;
}

}  // namespace

void ControlOptions::describe(TypeBuilder<ControlOptions>& t) {
    t.field("joystick", &ControlOptions::joystick)
        .field("mirrored", &ControlOptions::mirrored)
        .field("fireButtons", &ControlOptions::fireButtons);
}

ControlOptions::Choices ControlOptions::read() const {
    using namespace player_options;
    Choices c{kDefaultFloatingJoystick == 1, kDefaultLeftHanded == 1, kDefaultButtonScale};
    const SettingsStore* store = world().service<SettingsStore>();
    if (!store) return c;
    c.floating = readSwitch(*store, kFloatingJoystickKey, kDefaultFloatingJoystick);
    c.leftHanded = readSwitch(*store, kLeftHandedKey, kDefaultLeftHanded);
    float scale = store->GetFloat(kButtonScaleKey, kDefaultButtonScale);
    c.buttonScale =
        std::isfinite(scale) ? std::clamp(scale, kMinButtonScale, kMaxButtonScale) : kDefaultButtonScale;
    return c;
}

void ControlOptions::apply(const Choices& wanted) {
    if (Joystick* stick = joystick.get()) stick->floating = wanted.floating;
    if (wanted.leftHanded != applied_.leftHanded)
        for (const Ref<GameObject>& object : mirrored)
            if (GameObject* o = object.get()) mirrorHorizontally(*o);
    if (RectTransform* buttons = fireButtons.get()) buttons->scale = wanted.buttonScale;
    applied_ = wanted;
}

void ControlOptions::Start() {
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
