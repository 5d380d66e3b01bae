#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/repeat_limiter.h"

struct Mix_Chunk;

namespace pb {

// Plays through SDL2_mixer on a fixed set of mixer channels. A one-shot takes any free channel and, when
// none is free, the one of the oldest one-shot; a source's play goes back to the channel of its last
// play, so playing again restarts its clip instead of stacking a second copy over it.
// Clips are read off the caller's thread: a play whose clip is not read yet starts at the first update
// after it is (a one-shot, being short and wanted now, has its clip read on the spot instead).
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
    void update() override;

    // How many mixer channels are sounding (paused ones included).
    int playingChannels() const;
    // Waits until every clip asked for is read, and starts the plays that waited for one.
    void finishLoading();

private:
    struct Clip {
        AudioClip clip;
        std::filesystem::path file;
        std::optional<ClipDecoder::Ticket> reading;  // until the chunk is taken from the decoder
        Mix_Chunk* chunk = nullptr;                  // null until read, and for a file that did not decode
    };
    // A play asked for before its clip was read.
    struct WaitingPlay {
        AudioSourceId source;
        Clip* clip;
        bool loop;
        float volume;
    };
    struct Channel {
        AudioSourceId owner = 0;
        bool oneShot = false;
        uint64_t startOrder = 0;
        float volume = 1;  // the play's own volume, before the master volume
        AudioGroup group = AudioGroup::Effects;
    };

    explicit MixerAudio(std::filesystem::path soundFolder);
    Clip* clipOf(const AudioClip& clip);
    // The clip's chunk once read: null while it is being read (unless `wait`) and when it would not be.
    Mix_Chunk* chunkOf(Clip& clip, bool wait);
    void startPlay(AudioSourceId source, Mix_Chunk* chunk, bool loop, float volume);
    void startWaiting();
    void forgetWaiting(AudioSourceId source);
    void haltOwnPlay(AudioSourceId source);
    int freeChannel() const;
    void start(int channel, AudioSourceId source, Mix_Chunk* chunk, bool loop, bool oneShot, float volume);
    AudioGroup groupOf(AudioSourceId source) const;
    void applyVolume(int channel) const;

    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
    std::array<Channel, kChannels> channels_{};
    std::map<AudioSourceId, int> sourceChannel_;  // where each source's last play went
    std::map<AudioSourceId, AudioGroup> groups_;
    std::vector<WaitingPlay> waiting_;
    uint64_t decodesSeen_ = 0;
    std::optional<ClipDecoder> decoder_;  // closed before the device is
    std::array<float, kAudioGroupCount> groupVolumes_{1, 1};
    uint64_t startOrder_ = 0;
    AudioSourceId lastSource_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1;
    RepeatLimiter repeats_;
};

}  // namespace pb
