#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pb {

// A clip loaded by name from the game's sound folder. Owned by the audio backend for the whole run.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

using AudioSourceId = uint32_t;

// The two mixes a player sets apart: the music under the game, and everything else.
enum class AudioGroup : uint8_t { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

// The sound backend the game plays through. A one-shot overlaps whatever its source is playing; a
// source's play restarts its own clip; a global pause silences and freezes everything. One-shots
// asked for during the pause are dropped, not held: they would all burst out together at its end.
class Audio {
public:
    virtual ~Audio() = default;

    // The clip named `name` (the file `<name>.wav`), or null when there is none (logged once per name).
    virtual const AudioClip* loadClip(std::string_view name) = 0;
    virtual AudioSourceId createSource() = 0;
    // Ends the source's own clip; one-shots it started play to their end.
    virtual void destroySource(AudioSourceId source) = 0;

    virtual void playOneShot(AudioSourceId source, const AudioClip& clip, float volume) = 0;
    virtual void play(AudioSourceId source, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(AudioSourceId source) = 0;
    virtual bool isPlaying(AudioSourceId source) const = 0;

    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // The master volume in [0, 1]; 0 is the mute switch.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // A source plays in the effects group until it is put in another. A group's volume in [0, 1]
    // scales every play of its sources, those already sounding included.
    virtual void setSourceGroup(AudioSourceId source, AudioGroup group) = 0;
    virtual void setGroupVolume(AudioGroup group, float volume) = 0;
    virtual float groupVolume(AudioGroup group) const = 0;
    // Once a frame: starts the plays that waited for their clip to be read.
    virtual void update() {}
};

}  // namespace pb
