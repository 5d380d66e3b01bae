/*
 * Reads the player's options out of the settings store, putting the default in place of a value
 * that is missing or out of range. `read` fills a whole `Options` through `number` and `flag`,
 * while `aimMode` and `damageNumbers` can also be asked alone. Nothing is cached or written back:
 * a caller that keeps a copy compares `revision` to learn when to read again.
 */
#include "game/shared/player_options.h"

#include "engine/platform/settings_store.h"

namespace pb::player_options {

namespace {

// Both limits are allowed values. One outside them is not clamped: a button scale of 2 gives the
// default 1, not the maximum 1.5.
float number(const SettingsStore& store, const char* key, float min, float max, float fallback) {
    const std::optional<float> saved = store.GetNumber(key);
    return saved && *saved >= min && *saved <= max ? *saved : fallback;
}

// Only an exact 0 or 1 counts as saved; 0.5 or 2 gives `fallback`, itself 0 or 1.
bool flag(const SettingsStore& store, const char* key, int fallback) {
    const std::optional<float> saved = store.GetNumber(key);
    return (saved && (*saved == 0 || *saved == 1) ? int(*saved) : fallback) == 1;
}

}  // namespace

Options read(const SettingsStore* store) {
    Options options;
    if (!store) return options;
    options.musicVolume = number(*store, kMusicVolumeKey, 0, 1, kDefaultMusicVolume);
    options.effectsVolume = number(*store, kEffectsVolumeKey, 0, 1, kDefaultEffectsVolume);
    options.screenShake = flag(*store, kScreenShakeKey, kDefaultScreenShake);
    options.reduceFlashes = flag(*store, kReduceFlashesKey, kDefaultReduceFlashes);
    options.floatingJoystick = flag(*store, kFloatingJoystickKey, kDefaultFloatingJoystick);
    options.leftHanded = flag(*store, kLeftHandedKey, kDefaultLeftHanded);
    options.buttonScale =
        number(*store, kButtonScaleKey, kMinButtonScale, kMaxButtonScale, kDefaultButtonScale);
    options.aimMode = aimMode(store);
    options.damageNumbers = damageNumbers(store);
    return options;
}

AimMode aimMode(const SettingsStore* store) {
    if (!store) return kDefaultAimMode;
    const std::optional<float> saved = store->GetNumber(kAimModeKey);
    // The range is tested before the cast, since converting a float that does not fit an int is
    // undefined. The last test refuses fractions: 2.5 becomes 2, which differs, so the older key
    // decides.
    if (saved && *saved >= 0 && *saved < kAimModeCount && *saved == float(int(*saved)))
        return AimMode(int(*saved));
    return flag(*store, kAimAssistKey, kDefaultAimAssist) ? AimMode::Assist : kDefaultAimMode;
}

bool damageNumbers(const SettingsStore* store) {
    return store ? flag(*store, kDamageNumbersKey, kDefaultDamageNumbers) : kDefaultDamageNumbers == 1;
}

const char* aimModeName(AimMode mode) {
    switch (mode) {
        case AimMode::Facing:
            return "Facing";
        case AimMode::Assist:
            return "Assist";
        case AimMode::Auto:
            return "Auto";
        case AimMode::TwinStick:
            return "Twin-stick";
    }
    // Reached only by a value that is none of the enumerators, as a cast can make.
    return "Facing";
}

Revision revision(const SettingsStore* store) {
    return store ? store->revision() : kNoRevision;
}

}  // namespace pb::player_options
