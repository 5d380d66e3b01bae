/*
 * Forwards a component's plays and stops to the world's Audio service, which is looked up at each
 * call; without one they do nothing. The backend source is created at the first play and its id
 * kept in source_, where 0 means none yet. Stopping, querying and removal never create one.
 * Activation drives playback too: the first may start the clip, and each deactivation stops it.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip, NameKind::Clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("music", &AudioSource::music)
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop);
}

Audio* AudioSource::audio() const {
    return world().service<Audio>();
}

AudioSourceId AudioSource::ensureSource() {
    if (source_ == 0)
        if (Audio* a = audio()) {
            // The music flag is read only here, so changing it later does not move an existing
            // source to the other group.
            source_ = a->createSource();
            if (music) a->setSourceGroup(source_, AudioGroup::Music);
        }
    return source_;
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    Audio* a = audio();
    if (!a || !c || !gameObject().activeInHierarchy()) return;
    a->playOneShot(ensureSource(), *c, volume * volumeScale);
}

void AudioSource::Play() {
    Audio* a = audio();
    if (!a || clip.empty() || !gameObject().activeInHierarchy()) return;
    if (const AudioClip* c = a->loadClip(clip)) a->play(ensureSource(), *c, loop, volume);
}

void AudioSource::Stop() {
    if (Audio* a = audio(); a && source_) a->stop(source_);
}

bool AudioSource::isPlaying() const {
    Audio* a = audio();
    return a && source_ && a->isPlaying(source_);
}

void AudioSource::onActiveChanged(bool active) {
    if (active && !awoken_) {
        // Set even when playOnAwake is off; later activations do not start the clip again.
        awoken_ = true;
        if (playOnAwake) Play();
    } else if (!active) {
        Stop();
    }
}

void AudioSource::onRemoved() {
    if (Audio* a = audio(); a && source_) a->destroySource(source_);
    // Back to none, so a later play would create a new source rather than use the destroyed id.
    source_ = 0;
}

}  // namespace pb
