#pragma once

#include "engine/data/revision.h"

namespace pb {
class SettingsStore;
}

// The saved keys of the player's options, beside the keys the game has always kept. The settings
// screen writes them; the systems they tune (mixer, camera shake, hit feedback, the on-screen
// controls) read them, each with the default below when the key is missing or out of range.
namespace pb::player_options {

inline constexpr const char* kMusicVolumeKey = "optMusicVolume";            // float 0..1
inline constexpr const char* kEffectsVolumeKey = "optEffectsVolume";        // float 0..1
inline constexpr const char* kScreenShakeKey = "optScreenShake";            // int 1 on, 0 off
inline constexpr const char* kReduceFlashesKey = "optReduceFlashes";        // int 1 on, 0 off
inline constexpr const char* kFloatingJoystickKey = "optFloatingJoystick";  // int 1 floating, 0 fixed
inline constexpr const char* kLeftHandedKey = "optLeftHanded";              // int 1 mirrored layout
inline constexpr const char* kButtonScaleKey = "optButtonScale";            // float 0.75..1.5
inline constexpr const char* kAimAssistKey = "optAimAssist";                // int 1 on, 0 off (older saves)
inline constexpr const char* kAimModeKey = "optAimMode";                    // int, an AimMode
inline constexpr const char* kDamageNumbersKey = "optDamageNumbers";        // int 1 shown, 0 not

inline constexpr float kDefaultMusicVolume = 0.7f;
inline constexpr float kDefaultEffectsVolume = 1.0f;
inline constexpr int kDefaultScreenShake = 1;
inline constexpr int kDefaultReduceFlashes = 0;
inline constexpr int kDefaultFloatingJoystick = 0;
inline constexpr int kDefaultLeftHanded = 0;
inline constexpr float kDefaultButtonScale = 1.0f;
inline constexpr int kDefaultAimAssist = 0;
inline constexpr int kDefaultDamageNumbers = 1;
inline constexpr float kMinButtonScale = 0.75f;
inline constexpr float kMaxButtonScale = 1.5f;

// What the settings screen's steps move a volume or the button size by.
inline constexpr float kVolumeStep = 0.1f;
inline constexpr float kButtonScaleStep = 0.25f;

// How the guns aim: along the way the character faces; turned to the nearest enemy within a cone
// in front; turned to the nearest enemy in reach whichever way it is, the character facing it; or
// where a second stick (the right half of a touch screen, the mouse, the pad's right stick) points.
enum class AimMode : int { Facing = 0, Assist = 1, Auto = 2, TwinStick = 3 };
inline constexpr int kAimModeCount = 4;
inline constexpr AimMode kDefaultAimMode = AimMode::Facing;
// The mode's name on the settings screen and on How to play.
const char* aimModeName(AimMode mode);

// The options as saved, each one its default where the key is missing or holds a value out of its
// range (a hand-edited file, a `--set` typo). Without a store, all the defaults.
struct Options {
    float musicVolume = kDefaultMusicVolume;
    float effectsVolume = kDefaultEffectsVolume;
    bool screenShake = kDefaultScreenShake == 1;
    bool reduceFlashes = kDefaultReduceFlashes == 1;
    bool floatingJoystick = kDefaultFloatingJoystick == 1;
    bool leftHanded = kDefaultLeftHanded == 1;
    float buttonScale = kDefaultButtonScale;
    AimMode aimMode = kDefaultAimMode;
    bool damageNumbers = kDefaultDamageNumbers == 1;
};

Options read(const SettingsStore* store);
// The saved "optAimMode"; where it is missing or out of range, assist for a save that has the older
// "optAimAssist" on, facing otherwise.
AimMode aimMode(const SettingsStore* store);
bool damageNumbers(const SettingsStore* store);

// The store's revision, kNoRevision without one: the options need reading again when it changes.
Revision revision(const SettingsStore* store);

}  // namespace pb::player_options
