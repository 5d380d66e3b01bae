/*
 * Carries the player's saved music and effects volumes into the matching audio groups, each time a
 * component of this kind wakes.
 */
#include "game/ui/volume_options.h"

#include "engine/audio/audio.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/shared/player_options.h"

namespace pb {

void applySavedVolumes(World& world) {
    Audio* audio = world.service<Audio>();
    // A world without an audio service is left alone, and the options are not read.
    if (!audio) return;
    const player_options::Options options = player_options::read(world.service<SettingsStore>());
    audio->setGroupVolume(AudioGroup::Music, options.musicVolume);
    audio->setGroupVolume(AudioGroup::Effects, options.effectsVolume);
}

void savedVolumes::describe(TypeBuilder<savedVolumes>&) {}

// On waking, before the scene's music starts in its own Start.
void savedVolumes::Awake() {
    applySavedVolumes(world());
}

}  // namespace pb
