#pragma once

namespace pb {

class TypeRegistry;

// The mute switch, the music that carries across scenes, the button and collision sounds, and the
// settings screen with the saved volumes it sets.
void registerAudioControlTypes(TypeRegistry& registry);
void resetAudioControlStatics();

}  // namespace pb
