#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/repeat_limiter.h"
#include "engine/core/time.h"

namespace pb {

// Plays nothing, remembers what would sound: tests read what was played, on which source and when.
// The record keeps the latest kKeptPlays plays, so a long run holds flat memory; the count of each
// clip's plays covers the whole run.
class HeadlessAudio final : public Audio {
public:
    struct Play {
        std::string clip;
        AudioSourceId source;
        double time;  // game time of the play
        bool oneShot;
        bool loop;
        float volume;  // the play's own, before the master volume
        bool heard;    // false for a one-shot the repeat limit folded into a copy already sounding
        AudioGroup group;
        float groupVolume;  // the group's volume when it started
    };

    // Minutes of a busy fight.
    static constexpr size_t kKeptPlays = 8192;

    // `clock` gives the game time stamped on each play; null reads as 0.
    explicit HeadlessAudio(std::filesystem::path soundFolder, const Time* clock = nullptr);

    void setClock(const Time* clock) { clock_ = clock; }

    const AudioClip* loadClip(std::string_view name) override;
    AudioSourceId createSource() override { return ++lastSource_; }
    void destroySource(AudioSourceId source) override {
        endsAt_.erase(source);
        groups_.erase(source);
    }
    void playOneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void play(AudioSourceId source, const AudioClip& clip, bool loop, float volume) override;
    void stop(AudioSourceId source) override { endsAt_.erase(source); }
    bool isPlaying(AudioSourceId source) const override;
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    float masterVolume() const override { return masterVolume_; }
    void setSourceGroup(AudioSourceId source, AudioGroup group) override { groups_[source] = group; }
    void setGroupVolume(AudioGroup group, float volume) override;
    float groupVolume(AudioGroup group) const override { return groupVolumes_[size_t(group)]; }

    // Oldest first.
    const std::deque<Play>& plays() const { return plays_; }
    std::vector<std::string> clipsPlayed() const;
    // Every play of the clip since the start or the last clearPlays, kept in the record or not.
    size_t countOf(std::string_view clip) const;
    void clearPlays();

private:
    double now() const { return clock_ ? clock_->unscaledTime : 0; }
    void record(AudioSourceId source, const AudioClip& clip, bool oneShot, bool loop, float volume,
                bool heard);

    std::filesystem::path folder_;
    const Time* clock_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
    std::map<AudioSourceId, double> endsAt_;  // latest end of anything playing on a source
    std::map<AudioSourceId, AudioGroup> groups_;
    std::array<float, kAudioGroupCount> groupVolumes_{1, 1};
    std::deque<Play> plays_;
    std::map<std::string, size_t, std::less<>> counts_;
    AudioSourceId lastSource_ = 0;
    bool paused_ = false;
    float masterVolume_ = 1;
    RepeatLimiter repeats_;
};

}  // namespace pb
