#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// A voice in the scene: plays clips through the world's Audio service.
class AudioSource : public Component {
public:
    std::string clip;  // played by Play() and on awake
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1;
    bool music = false;  // plays in the music group rather than with the effects

    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    void Play();
    void Stop();
    bool isPlaying() const;
    AudioSourceId sourceId() const { return source_; }

    static void describe(TypeBuilder<AudioSource>& t);

protected:
    void onActiveChanged(bool active) override;
    void onRemoved() override;

private:
    Audio* audio() const;
    AudioSourceId ensureSource();
    AudioSourceId source_ = 0;
    bool awoken_ = false;
};

}  // namespace pb
