/*
 * Turns button presses into saved options and draws the options as bars and words. A press reads
 * the current value from the store, works out the next one and writes it through step, toggle or
 * CycleAimMode; each of these ends in saved, which asks for the write, applies the volumes and
 * redraws. The screen holds no option values of its own, so the store is the one source for both
 * the next press and the display.
 */
#include "game/ui/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/shared/player_options.h"
#include "game/ui/volume_options.h"

namespace pb {

namespace po = player_options;

namespace {

// Rounded to the nearest whole percent, where a plain cast would cut down: 0.746 reads "75%", not
// "74%".
std::string percent(float value) {
    return std::to_string(int(std::lround(value * 100))) + "%";
}

// Either widget may be absent. The range is set before the value, so that the value is placed
// within its own limits and not those left from before.
void showBar(Slider* slider, Text* text, float value, float min, float max) {
    if (slider) {
        slider->setMinValue(min);
        slider->setMaxValue(max);
        slider->setValue(value);
    }
    if (text) text->setText(percent(value));
}

// The two words are passed in because not every switch is an on and off: the joystick's reads
// "Floating" or "Fixed".
void showSwitch(Text* text, bool on, const char* whenOn, const char* whenOff) {
    if (text) text->setText(on ? whenOn : whenOff);
}

}  // namespace

void settingsScreen::describe(TypeBuilder<settingsScreen>& t) {
    t.field("musicSlider", &settingsScreen::musicSlider)
        .field("effectsSlider", &settingsScreen::effectsSlider)
        .field("buttonScaleSlider", &settingsScreen::buttonScaleSlider)
        .field("musicText", &settingsScreen::musicText)
        .field("effectsText", &settingsScreen::effectsText)
        .field("buttonScaleText", &settingsScreen::buttonScaleText)
        .field("screenShakeText", &settingsScreen::screenShakeText)
        .field("reduceFlashesText", &settingsScreen::reduceFlashesText)
        .field("joystickText", &settingsScreen::joystickText)
        .field("leftHandedText", &settingsScreen::leftHandedText)
        .field("aimModeText", &settingsScreen::aimModeText)
        .field("damageNumbersText", &settingsScreen::damageNumbersText)
        .operation("StepMusicVolume", &settingsScreen::StepMusicVolume)
        .operation("StepEffectsVolume", &settingsScreen::StepEffectsVolume)
        .operation("StepButtonScale", &settingsScreen::StepButtonScale)
        .operation("ToggleScreenShake", &settingsScreen::ToggleScreenShake)
        .operation("ToggleReduceFlashes", &settingsScreen::ToggleReduceFlashes)
        .operation("ToggleFloatingJoystick", &settingsScreen::ToggleFloatingJoystick)
        .operation("ToggleLeftHanded", &settingsScreen::ToggleLeftHanded)
        .operation("CycleAimMode", &settingsScreen::CycleAimMode)
        .operation("ToggleDamageNumbers", &settingsScreen::ToggleDamageNumbers);
}

SettingsStore* settingsScreen::store() const {
    return world().service<SettingsStore>();
}

// Values land on the step's grid, so ten presses up and ten down come back to where they began
// instead of drifting by float error.
void settingsScreen::step(const char* key, float current, float step, float grid, float min, float max) {
    SettingsStore* s = store();
    // A NaN step would pass through both round and clamp and end up in the store, so a step that
    // is not finite is refused.
    if (!s || !std::isfinite(step)) return;
    // With a grid of 0.1, a value of 0.73 stepped by 0.1 makes 0.83 and lands on 0.8. The clamp
    // comes last, so a step beyond an end saves the end itself.
    const float next = std::clamp(std::round((current + step) / grid) * grid, min, max);
    s->SetFloat(key, next);
    saved();
}

// `current` is the option as po::read reports it, so a press reverses what the screen shows, even
// when the key has not been saved yet.
void settingsScreen::toggle(const char* key, bool current) {
    SettingsStore* s = store();
    if (!s) return;
    s->SetInt(key, current ? 0 : 1);
    saved();
}

// Handed to the writer now rather than a few seconds on: a player who leaves the game straight from
// this screen finds the options as set.
void settingsScreen::saved() {
    if (SettingsStore* s = store()) s->saveSoon();
    applySavedVolumes(world());
    show();
}

// The sign of `amount` gives the direction, so one operation can serve both a lower and a raise
// button. The present value comes from the store, not from the slider.
void settingsScreen::StepMusicVolume(float amount) {
    step(po::kMusicVolumeKey, po::read(store()).musicVolume, amount, po::kVolumeStep, 0, 1);
}

void settingsScreen::StepEffectsVolume(float amount) {
    step(po::kEffectsVolumeKey, po::read(store()).effectsVolume, amount, po::kVolumeStep, 0, 1);
}

// Unlike the volumes, the scale has its own grid and limits; show passes the same limits to the
// slider, so its ends match what can be saved.
void settingsScreen::StepButtonScale(float amount) {
    step(po::kButtonScaleKey, po::read(store()).buttonScale, amount, po::kButtonScaleStep,
         po::kMinButtonScale, po::kMaxButtonScale);
}

void settingsScreen::ToggleScreenShake() {
    toggle(po::kScreenShakeKey, po::read(store()).screenShake);
}

void settingsScreen::ToggleReduceFlashes() {
    toggle(po::kReduceFlashesKey, po::read(store()).reduceFlashes);
}

void settingsScreen::ToggleFloatingJoystick() {
    toggle(po::kFloatingJoystickKey, po::read(store()).floatingJoystick);
}

void settingsScreen::ToggleLeftHanded() {
    toggle(po::kLeftHandedKey, po::read(store()).leftHanded);
}

void settingsScreen::CycleAimMode() {
    SettingsStore* s = store();
    if (!s) return;
    // The remainder wraps the last mode round to the first: with three modes, 2 goes to (2 + 1) %
    // 3 = 0.
    s->SetInt(po::kAimModeKey, (int(po::aimMode(s)) + 1) % po::kAimModeCount);
    saved();
}

void settingsScreen::ToggleDamageNumbers() {
    toggle(po::kDamageNumbersKey, po::read(store()).damageNumbers);
}

void settingsScreen::Start() {
    show();
}

void settingsScreen::Update() {
    // Presses here redraw at once through saved; this check also picks up changes made to the
    // options from elsewhere while the screen is open.
    if (shown_.changed(po::revision(store()))) show();
}

// Redraws everything from a single reading, so all the widgets show the same state of the store.
// It writes nothing back, which lets Update call it without setting off another change.
void settingsScreen::show() {
    const po::Options options = po::read(store());
    showBar(musicSlider.get(), musicText.get(), options.musicVolume, 0, 1);
    showBar(effectsSlider.get(), effectsText.get(), options.effectsVolume, 0, 1);
    showBar(buttonScaleSlider.get(), buttonScaleText.get(), options.buttonScale, po::kMinButtonScale,
            po::kMaxButtonScale);
    showSwitch(screenShakeText.get(), options.screenShake, "On", "Off");
    showSwitch(reduceFlashesText.get(), options.reduceFlashes, "On", "Off");
    showSwitch(joystickText.get(), options.floatingJoystick, "Floating", "Fixed");
    showSwitch(leftHandedText.get(), options.leftHanded, "On", "Off");
    // The aim mode is a choice among several, so its word comes from aimModeName rather than from
    // showSwitch.
    if (Text* text = aimModeText.get()) text->setText(po::aimModeName(options.aimMode));
    showSwitch(damageNumbersText.get(), options.damageNumbers, "On", "Off");
}

}  // namespace pb
