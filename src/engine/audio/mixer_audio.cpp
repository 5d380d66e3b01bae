#include "engine/audio/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/clip_file.h"
#include "engine/audio/headless_audio.h"

namespace pb {

namespace {
// Small enough to keep a tap's sound close to the tap, large enough not to crackle on a slow phone.
constexpr int kChunkSamples = 1024;

int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::unique_ptr<Audio> silent(std::filesystem::path soundFolder, const std::string& why) {
    spdlog::warn("sound off: no audio device opened ({}); the game runs silent", why);
    return std::make_unique<HeadlessAudio>(std::move(soundFolder));
}
}  // namespace

std::unique_ptr<Audio> MixerAudio::open(std::filesystem::path soundFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(std::move(soundFolder), SDL_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(std::move(soundFolder), why);
    }
    int frequency = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    Mix_QuerySpec(&frequency, &format, &deviceChannels);
    Mix_AllocateChannels(kChannels);
    spdlog::info("sound: {} Hz, {} channel(s), driver {}", frequency, deviceChannels,
                 SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return std::unique_ptr<Audio>(new MixerAudio(std::move(soundFolder)));
}

MixerAudio::MixerAudio(std::filesystem::path soundFolder) : folder_(std::move(soundFolder)) {
    decoder_.emplace();
}

MixerAudio::~MixerAudio() {
    // Halting first: a chunk may not be freed while a channel still reads it.
    Mix_HaltChannel(-1);
    decoder_.reset();
    for (auto& [name, clip] : clips_)
        if (clip->chunk) Mix_FreeChunk(clip->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The header is read here, for the clip's length and to refuse a file that is no sound at once; the
// samples are read on the decoder's thread.
const AudioClip* MixerAudio::loadClip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second->clip;
    if (missing_.count(name)) return nullptr;
    std::string error;
    std::optional<ClipFile> file = findClipFile(folder_, name, &error);
    if (!file) {
        spdlog::warn("sound '{}' not loaded: {}", name, error);
        missing_.emplace(name);
        return nullptr;
    }
    auto clip = std::make_unique<Clip>(
        Clip{AudioClip{std::string(name), file->seconds}, file->path, decoder_->request(file->path)});
    return &clips_.emplace(std::string(name), std::move(clip)).first->second->clip;
}

MixerAudio::Clip* MixerAudio::clipOf(const AudioClip& clip) {
    if (!loadClip(clip.name)) return nullptr;
    return clips_.find(clip.name)->second.get();
}

Mix_Chunk* MixerAudio::chunkOf(Clip& clip, bool wait) {
    if (!clip.reading) return clip.chunk;
    std::optional<ClipDecoder::Decoded> read = decoder_->take(*clip.reading, wait);
    if (!read) return nullptr;
    clip.reading.reset();
    clip.chunk = read->chunk;
    if (!clip.chunk)
        spdlog::warn("sound '{}' not loaded: {}: {}", clip.clip.name, clip.file.string(), read->error);
    return clip.chunk;
}

void MixerAudio::update() {
    const uint64_t finished = decoder_->finished();
    if (finished == decodesSeen_) return;
    decodesSeen_ = finished;
    startWaiting();
}

void MixerAudio::finishLoading() {
    for (auto& [name, clip] : clips_) chunkOf(*clip, true);
    startWaiting();
}

// In the order they were asked for, so a later play of the same source wins.
void MixerAudio::startWaiting() {
    size_t kept = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const WaitingPlay w = waiting_[i];
        if (Mix_Chunk* chunk = chunkOf(*w.clip, false))
            startPlay(w.source, chunk, w.loop, w.volume);
        else if (w.clip->reading)
            waiting_[kept++] = w;
    }
    waiting_.resize(kept);
}

void MixerAudio::forgetWaiting(AudioSourceId source) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const WaitingPlay& w) { return w.source == source; }),
                   waiting_.end());
}

int MixerAudio::freeChannel() const {
    for (int i = 0; i < kChannels; ++i)
        if (!Mix_Playing(i)) return i;
    // Every channel sounds: the oldest one-shot has had the most of its say. Sources' own plays (music,
    // loops) are taken only when nothing but them is left.
    int oldest = -1;
    for (bool oneShotsOnly : {true, false}) {
        for (int i = 0; i < kChannels; ++i)
            if ((!oneShotsOnly || channels_[i].oneShot) &&
                (oldest < 0 || channels_[i].startOrder < channels_[oldest].startOrder))
                oldest = i;
        if (oldest >= 0) break;
    }
    return oldest;
}

void MixerAudio::start(int channel, AudioSourceId source, Mix_Chunk* chunk, bool loop, bool oneShot,
                       float volume) {
    channels_[channel] = Channel{source, oneShot, ++startOrder_, volume, groupOf(source)};
    applyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        spdlog::warn("sound: channel {} did not start: {}", channel, Mix_GetError());
        channels_[channel] = Channel{};
        return;
    }
    // A global pause also holds what starts while it lasts.
    if (paused_) Mix_Pause(channel);
}

AudioGroup MixerAudio::groupOf(AudioSourceId source) const {
    auto it = groups_.find(source);
    return it == groups_.end() ? AudioGroup::Effects : it->second;
}

void MixerAudio::applyVolume(int channel) const {
    const Channel& c = channels_[channel];
    Mix_Volume(channel, mixerVolume(c.volume * masterVolume_ * groupVolumes_[size_t(c.group)]));
}

void MixerAudio::playOneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    Clip* c = clipOf(clip);
    Mix_Chunk* chunk = c ? chunkOf(*c, true) : nullptr;
    if (!chunk || paused_ || !repeats_.admit(clip.name, double(SDL_GetTicks64()) / 1000.0)) return;
    start(freeChannel(), source, chunk, false, true, volume);
}

void MixerAudio::play(AudioSourceId source, const AudioClip& clip, bool loop, float volume) {
    Clip* c = clipOf(clip);
    if (!c) return;
    forgetWaiting(source);
    if (Mix_Chunk* chunk = chunkOf(*c, false)) return startPlay(source, chunk, loop, volume);
    if (!c->reading) return;
    // What the source played before gives way now, as it would to the new clip.
    haltOwnPlay(source);
    waiting_.push_back({source, c, loop, volume});
}

void MixerAudio::haltOwnPlay(AudioSourceId source) {
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].owner == source && !channels_[i].oneShot) {
            Mix_HaltChannel(i);
            channels_[i] = Channel{};
        }
}

void MixerAudio::startPlay(AudioSourceId source, Mix_Chunk* chunk, bool loop, float volume) {
    int channel = -1;
    if (auto it = sourceChannel_.find(source); it != sourceChannel_.end()) {
        const Channel& last = channels_[it->second];
        if (last.owner == source && !last.oneShot) channel = it->second;
    }
    if (channel < 0) channel = freeChannel();
    sourceChannel_[source] = channel;
    start(channel, source, chunk, loop, false, volume);
}

void MixerAudio::stop(AudioSourceId source) {
    forgetWaiting(source);
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].owner == source) {
            Mix_HaltChannel(i);
            channels_[i] = Channel{};
        }
}

// A button that loads a scene removes the registry's source a frame after its click began: the
// source's one-shots ring out on their own, and only its own clip ends with it.
void MixerAudio::destroySource(AudioSourceId source) {
    for (Channel& c : channels_)
        if (c.owner == source && c.oneShot) c.owner = 0;
    haltOwnPlay(source);
    forgetWaiting(source);
    sourceChannel_.erase(source);
    groups_.erase(source);
}

bool MixerAudio::isPlaying(AudioSourceId source) const {
    for (const WaitingPlay& w : waiting_)
        if (w.source == source) return true;
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].owner == source && Mix_Playing(i)) return true;
    return false;
}

int MixerAudio::playingChannels() const {
    return Mix_Playing(-1);
}

void MixerAudio::setPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerAudio::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < kChannels; ++i) applyVolume(i);
}

void MixerAudio::setGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < kChannels; ++i) applyVolume(i);
}

}  // namespace pb
