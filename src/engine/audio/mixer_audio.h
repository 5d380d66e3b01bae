#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/repeat_limiter.h"

struct Mix_Chunk;

namespace pb {

// Plays through SDL2_mixer on a fixed set of mixer channels. A one-shot takes any free channel and, when
// none is free, the one of the oldest one-shot; a source's play goes back to the channel of its last
// play, so playing again restarts its clip instead of stacking a second copy over it.
// Only one may be open at a time: the mixer device and its channels are process-wide.
class MixerAudio final : public Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the sound device; when none opens, says why in one log line and returns a silent backend
    // that still knows every clip's length.
    static std::unique_ptr<Audio> open(std::filesystem::path soundFolder);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    const AudioClip* loadClip(std::string_view name) override;
    AudioSourceId createSource() override { return ++lastSource_; }
    void destroySource(AudioSourceId source) override;
    void playOneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void play(AudioSourceId source, const AudioClip& clip, bool loop, float volume) override;
    void stop(AudioSourceId source) override;
    bool isPlaying(AudioSourceId source) const override;
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return masterVolume_; }
    void setSourceGroup(AudioSourceId source, AudioGroup group) override { groups_[source] = group; }
    void setGroupVolume(AudioGroup group, float volume) override;
    float groupVolume(AudioGroup group) const override { return groupVolumes_[size_t(group)]; }

    // How many mixer channels are sounding (paused ones included).
    int playingChannels() const;

private:
    struct Clip {
        AudioClip clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        AudioSourceId owner = 0;
        bool oneShot = false;
        uint64_t startOrder = 0;
        float volume = 1;  // the play's own volume, before the master volume
        AudioGroup group = AudioGroup::Effects;
    };

    MixerAudio(std::filesystem::path soundFolder, int frequency, uint16_t format, int deviceChannels);
    Mix_Chunk* chunkOf(const AudioClip& clip);
    int freeChannel() const;
    void start(int channel, AudioSourceId source, Mix_Chunk* chunk, bool loop, bool oneShot, float volume);
    AudioGroup groupOf(AudioSourceId source) const;
    void applyVolume(int channel) const;

    std::filesystem::path folder_;
    int bytesPerSecond_;
    std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
    std::array<Channel, kChannels> channels_{};
    std::map<AudioSourceId, int> sourceChannel_;  // where each source's last play went
    std::map<AudioSourceId, AudioGroup> groups_;
    std::array<float, kAudioGroupCount> groupVolumes_{1, 1};
    uint64_t startOrder_ = 0;
    AudioSourceId lastSource_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1;
    RepeatLimiter repeats_;
};

}  // namespace pb
