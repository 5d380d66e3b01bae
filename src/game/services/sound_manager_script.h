#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The one registry of short sound effects: callers name an effect, it plays the clip once on the
// registry's own audio source, overlapping whatever is still sounding.
class SoundManagerScript : public Behaviour {
public:
    static const AudioClip* enemydeadSound;
    static const AudioClip* clubhitSound;
    static const AudioClip* spawnhitSound;
    static const AudioClip* gemPickup1Spound;
    static const AudioClip* popSound;
    static const AudioClip* slapSound;
    static const AudioClip* spinyLaughSound;
    static const AudioClip* siSound;
    static const AudioClip* explosionSound;
    static const AudioClip* laser2Sound;
    static const AudioClip* laser1Sound;
    static const AudioClip* explosion1Sound;
    static const AudioClip* metalSound;
    static const AudioClip* backSound;
    static const AudioClip* proceedSound;
    static const AudioClip* refuseSound;
    static Ref<AudioSource> audioSrc;

    // Plays the effect named exactly `clip`; an unknown or empty name plays nothing.
    static void PlaySound(std::string_view clip);

    void Start() override;

    static void resetStatics();
    static void describe(TypeBuilder<SoundManagerScript>& t);
};

}  // namespace pb
