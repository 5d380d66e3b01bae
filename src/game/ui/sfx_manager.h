#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// A handful of sources with one play operation each; the player walking into its trigger plays `hit`.
class sfxManager final : public Behaviour {
public:
    Ref<AudioSource> explosion;
    Ref<AudioSource> laser1;
    Ref<AudioSource> hit;
    Ref<AudioSource> bg1;
    Ref<AudioSource> click;
    Ref<AudioSource> spawnExplosion;

    void playbg1();
    void playexplosion();
    void playlaser1();
    void playclick();
    void playspawnExplosion();

    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<sfxManager>& t);
};

}  // namespace pb
