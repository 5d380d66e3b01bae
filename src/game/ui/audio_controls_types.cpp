/*
 * Enters the audio, settings, paging and refusal behaviours in a type registry, each under its own
 * class name, and clears the static state that musicTransition keeps.
 */
#include "game/ui/audio_controls_types.h"

#include "engine/core/registry.h"
#include "game/ui/buttonsounds.h"
#include "game/ui/music_transition.h"
#include "game/ui/mute_manager.h"
#include "game/ui/paged_screen.h"
#include "game/ui/refusal_cue.h"
#include "game/ui/settings_screen.h"
#include "game/ui/sfx_manager.h"
#include "game/ui/ui_sound.h"
#include "game/ui/volume_options.h"

namespace pb {

void registerAudioControlTypes(TypeRegistry& registry) {
    registry.add<muteManager>("muteManager");
    registry.add<musicTransition>("musicTransition");
    registry.add<uiSound>("uiSound");
    registry.add<pressSound>("pressSound");
    registry.add<buttonsounds>("buttonsounds");
    registry.add<sfxManager>("sfxManager");
    registry.add<savedVolumes>("savedVolumes");
    registry.add<settingsScreen>("settingsScreen");
    registry.add<pagedScreen>("pagedScreen");
    registry.add<refusalCue>("refusalCue");
}

void resetAudioControlStatics() {
    // Empties the reference to the kept music object; the next musicTransition to wake then
    // becomes the kept one instead of handing over its tune and removing itself.
    musicTransition::resetStatics();
}

}  // namespace pb
