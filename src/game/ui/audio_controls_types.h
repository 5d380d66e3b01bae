#pragma once

namespace pb {

class TypeRegistry;

// The mute switch, the music that carries across scenes and the button and collision sounds.
void registerAudioControlTypes(TypeRegistry& registry);
void resetAudioControlStatics();

}  // namespace pb
