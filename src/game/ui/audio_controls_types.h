#pragma once

namespace pb {

class TypeRegistry;

// The mute switch, the music that carries across scenes, the button and collision sounds, the
// settings screen with the saved volumes it sets, and the credits' pages.
void registerAudioControlTypes(TypeRegistry& registry);
void resetAudioControlStatics();

}  // namespace pb
