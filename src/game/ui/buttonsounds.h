#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// A button's proceed or back sound on audio sources of its own: a second press restarts the clip.
class buttonsounds final : public Behaviour {
public:
    Ref<AudioSource> proceed;
    Ref<AudioSource> back;

    void proceedbuttonPressed();
    void backbuttonPressed();

    static void describe(TypeBuilder<buttonsounds>& t);
};

// Plays a source's own clip from its start; no source, no sound.
void playSource(const Ref<AudioSource>& source);

}  // namespace pb
