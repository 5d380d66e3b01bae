#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"

namespace pb::test {

// A mono 16-bit clip as pb_sfxgen writes it, in [-1, 1].
struct MonoClip {
    int sampleRate = 0;
    std::vector<float> samples;
};

inline MonoClip readMonoClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    MonoClip clip;
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
        const std::string id(bytes.data() + at, 4);
        if (id == "fmt ") clip.sampleRate = int(u32(at + 12));
        if (id != "data") continue;
        const size_t count = std::min<size_t>(u32(at + 4), bytes.size() - at - 8) / 2;
        clip.samples.resize(count);
        for (size_t i = 0; i < count; ++i) {
            int16_t s = 0;
            std::memcpy(&s, bytes.data() + at + 8 + 2 * i, 2);
            clip.samples[i] = float(s) / 32768.0f;
        }
        break;
    }
    return clip;
}

// What the speakers would have given out for a headless run's record: every play summed at its time
// and volume, as the sound device mixes its channels, over `seconds` at `rate` samples a second. A
// source's play lasts (looping, if it loops) until that source's next play; one-shots overlap, but for
// those the repeat limit folded into a copy already sounding.
// `include` picks the plays to mix (all of them by default).
inline std::vector<float> mixdown(const HeadlessAudio& audio, const std::filesystem::path& soundFolder,
                                  double seconds,
                                  const std::function<bool(const HeadlessAudio::Play&)>& include = nullptr,
                                  int rate = 44100) {
    std::map<std::string, MonoClip> clips;
    std::vector<float> mix(size_t(seconds * rate), 0.0f);
    const auto& plays = audio.plays();
    for (size_t p = 0; p < plays.size(); ++p) {
        const HeadlessAudio::Play& play = plays[p];
        if (!play.heard || (include && !include(play))) continue;
        auto [it, added] = clips.try_emplace(play.clip);
        if (added) it->second = readMonoClip(soundFolder / (play.clip + ".wav"));
        const MonoClip& clip = it->second;
        if (clip.samples.empty() || clip.sampleRate <= 0) continue;
        double end = seconds;
        if (!play.oneShot) {
            for (size_t q = p + 1; q < plays.size(); ++q)
                if (!plays[q].oneShot && plays[q].source == play.source) {
                    end = plays[q].time;
                    break;
                }
        }
        const size_t first = size_t(play.time * rate);
        const size_t last = std::min(mix.size(), size_t(end * rate));
        const double step = double(clip.sampleRate) / rate;
        const float gain = std::clamp(play.volume, 0.0f, 1.0f) * audio.masterVolume() * play.groupVolume;
        for (size_t i = first; i < last; ++i) {
            size_t at = size_t(double(i - first) * step);
            if (at >= clip.samples.size()) {
                if (!play.loop) break;
                at %= clip.samples.size();
            }
            mix[i] += clip.samples[at] * gain;
        }
    }
    return mix;
}

inline float peakOf(const std::vector<float>& mix) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    return peak;
}

// The share of samples that hit or pass full scale: the device clips them.
inline double clippedShare(const std::vector<float>& mix) {
    if (mix.empty()) return 0;
    auto clipped =
        std::count_if(mix.begin(), mix.end(), [](float s) { return std::abs(s) >= 32767.0f / 32768.0f; });
    return double(clipped) / double(mix.size());
}

}  // namespace pb::test
