#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/revision.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace pb {

class SettingsStore;
template <class T>
class TypeBuilder;

// The player's options: each step or switch is saved at once and, for the volumes, heard at once.
// The screen shows what the store holds whenever that changes, so another switch of the same setting
// (the mute button beside it) or a value the store refused never leaves it showing something else.
class settingsScreen final : public Behaviour {
public:
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Slider> buttonScaleSlider;
    Ref<Text> musicText;
    Ref<Text> effectsText;
    Ref<Text> buttonScaleText;
    Ref<Text> screenShakeText;
    Ref<Text> reduceFlashesText;
    Ref<Text> joystickText;
    Ref<Text> leftHandedText;
    Ref<Text> aimModeText;
    Ref<Text> damageNumbersText;

    void StepMusicVolume(float step);
    void StepEffectsVolume(float step);
    void StepButtonScale(float step);
    void ToggleScreenShake();
    void ToggleReduceFlashes();
    void ToggleFloatingJoystick();
    void ToggleLeftHanded();
    // Facing, assist, auto, twin-stick, and round again.
    void CycleAimMode();
    void ToggleDamageNumbers();

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<settingsScreen>& t);

private:
    SettingsStore* store() const;
    void step(const char* key, float current, float step, float grid, float min, float max);
    void toggle(const char* key, bool current);
    void saved();
    void show();

    RevisionWatch shown_;
};

}  // namespace pb
