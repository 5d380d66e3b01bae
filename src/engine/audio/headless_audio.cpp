/*
 * Plays no sound: it logs each play and works out from clip lengths when a source would fall
 * silent. loadClip finds the clips, playOneShot and play both go through record, and isPlaying
 * compares the end time kept there with the current time.
 */
#include "engine/audio/headless_audio.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/audio/clip_file.h"

namespace pb {

HeadlessAudio::HeadlessAudio(std::filesystem::path soundFolder, const Time* clock)
    : folder_(std::move(soundFolder)), clock_(clock) {}

const AudioClip* HeadlessAudio::loadClip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    // Failed names are remembered, so a missing clip is searched for and warned about once.
    if (missing_.count(name)) return nullptr;
    std::string error;
    std::optional<ClipFile> file = findClipFile(folder_, name, &error);
    if (!file) {
        spdlog::warn("sound '{}' not loaded: {}", name, error);
        missing_.emplace(name);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(AudioClip{std::string(name), file->seconds});
    return clips_.emplace(std::string(name), std::move(clip)).first->second.get();
}

void HeadlessAudio::record(AudioSourceId source, const AudioClip& clip, bool oneShot, bool loop, float volume,
                           bool heard) {
    // Only the log is bounded; counts_ still includes plays that have dropped out of it.
    if (plays_.size() == kKeptPlays) plays_.pop_front();
    auto group = groups_.find(source);
    const AudioGroup in = group == groups_.end() ? AudioGroup::Effects : group->second;
    plays_.push_back(Play{clip.name, source, clock_ ? clock_->time : 0, oneShot, loop, volume, heard, in,
                          groupVolume(in)});
    ++counts_.try_emplace(clip.name, 0).first->second;
    // A one-shot refused as a repeat is logged and counted but does not extend the source's
    // playing time.
    if (!heard) return;
    double end = loop ? std::numeric_limits<double>::infinity() : now() + clip.length;
    double& current = endsAt_[source];
    // With a clip ending at 5.0, a one-shot ending at 4.5 leaves 5.0 in place, while a new play
    // ending at 4.5 replaces it. A loop's end is infinity.
    current = oneShot ? std::max(current, end) : end;
}

void HeadlessAudio::playOneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    // Returns before admit, so a one-shot dropped by the pause leaves no trace in the repeat check
    // or the log.
    if (paused_) return;
    record(source, clip, true, false, volume, repeats_.admit(clip.name, now()));
}

void HeadlessAudio::play(AudioSourceId source, const AudioClip& clip, bool loop, float volume) {
    record(source, clip, false, loop, volume, true);
}

void HeadlessAudio::setGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudio::isPlaying(AudioSourceId source) const {
    auto it = endsAt_.find(source);
    return it != endsAt_.end() && it->second > now();
}

std::vector<std::string> HeadlessAudio::clipsPlayed() const {
    std::vector<std::string> names;
    for (const auto& p : plays_) names.push_back(p.clip);
    return names;
}

size_t HeadlessAudio::countOf(std::string_view clip) const {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second;
}

// End times are kept, so isPlaying answers as before.
void HeadlessAudio::clearPlays() {
    plays_.clear();
    counts_.clear();
}

}  // namespace pb
