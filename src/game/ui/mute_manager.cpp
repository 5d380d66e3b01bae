#include "game/ui/mute_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/services/sound_manager_script.h"

namespace pb {

void muteManager::describe(TypeBuilder<muteManager>& t) {
    t.field("muteButton", &muteManager::muteButton)
        .field("unmuteButton", &muteManager::unmuteButton)
        .operation("MutePressed", &muteManager::MutePressed);
}

void muteManager::applyPause() const {
    if (Audio* audio = world().service<Audio>()) audio->setPaused(isMuted);
}

// A scene may hold two switches (the corner one and the settings screen's): the saved key is what
// both show, so pressing one never leaves the other showing the old state.
bool muteManager::savedMuted() const {
    const SettingsStore* store = world().service<SettingsStore>();
    return store ? store->GetInt(kMutedKey, 0) == 1 : isMuted;
}

void muteManager::Start() {
    isMuted = savedMuted();
    applyPause();
}

void muteManager::MutePressed() {
    isMuted = !savedMuted();
    applyPause();
    if (SettingsStore* store = world().service<SettingsStore>()) store->SetInt(kMutedKey, isMuted ? 1 : 0);
    // Muting comes first, so the click is heard only when it brings the sound back.
    SoundManagerScript::PlaySound("proceed");
}

void muteManager::Update() {
    isMuted = savedMuted();
    if (GameObject* button = unmuteButton.get()) button->SetActive(isMuted);
    if (GameObject* button = muteButton.get()) button->SetActive(!isMuted);
}

}  // namespace pb
