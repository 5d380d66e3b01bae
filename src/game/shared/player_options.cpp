#include "game/shared/player_options.h"

#include "engine/platform/settings_store.h"

namespace pb::player_options {

namespace {

float number(const SettingsStore& store, const char* key, float min, float max, float fallback) {
    const std::optional<float> saved = store.GetNumber(key);
    return saved && *saved >= min && *saved <= max ? *saved : fallback;
}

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
    options.aimAssist = aimAssist(store);
    return options;
}

bool aimAssist(const SettingsStore* store) {
    return store ? flag(*store, kAimAssistKey, kDefaultAimAssist) : kDefaultAimAssist == 1;
}

Revision revision(const SettingsStore* store) {
    return store ? store->revision() : kNoRevision;
}

}  // namespace pb::player_options
