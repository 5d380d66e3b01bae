/*
 * Brings a finished floating-point mix to its target level and converts it to 16-bit samples. The
 * peak is measured first, then the optional drive reshapes the wave relative to it, and a final
 * gain sets the level in decibels. Conversion comes last because it clamps whatever exceeds full
 * scale.
 */
#include "mastering.h"

#include <algorithm>
#include <cmath>

namespace pb::sfx {

namespace {

double peakOf(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

void scale(std::vector<double>& samples, double factor) {
    for (double& sample : samples) sample *= factor;
}

}  // namespace

Mastering readMastering(ObjectReader& reader, double defaultPeakDecibels) {
    Mastering mastering;
    mastering.peakDecibels = reader.number("peakDb", -40.0, -0.1, defaultPeakDecibels);
    mastering.drive = reader.number("drive", 0.0, 20.0, 0.0);
    return mastering;
}

bool applyMastering(std::vector<double>& samples, const Mastering& mastering) {
    constexpr double kSilence = 1e-9;
    double peak = peakOf(samples);
    // Also protects the divisions by the peak below.
    if (peak < kSilence) return false;
    if (mastering.drive > 0.0) {
        double norm = std::tanh(mastering.drive);
        // Dividing by the peak brings the input to -1..1, and dividing by the norm keeps the ends
        // at exactly full level while the middle rises: with drive 2, 0.5 becomes 0.76 / 0.96 =
        // 0.79.
        for (double& sample : samples) sample = std::tanh(mastering.drive * sample / peak) / norm;
        peak = peakOf(samples);
    }
    // Converts decibels to an amplitude, so -6 dB aims for a peak of about 0.5.
    scale(samples, std::pow(10.0, mastering.peakDecibels / 20.0) / peak);
    return true;
}

void fadeEdges(std::vector<double>& samples, int sampleRate, double inSeconds, double outSeconds) {
    std::size_t size = samples.size();
    auto fadeIn = std::min(size, static_cast<std::size_t>(inSeconds * sampleRate));
    auto fadeOut = std::min(size, static_cast<std::size_t>(outSeconds * sampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<double>(i) / fadeIn;
    // Counts backwards from the end, so the very last sample is multiplied by 0.
    for (std::size_t i = 0; i < fadeOut; ++i) samples[size - 1 - i] *= static_cast<double>(i) / fadeOut;
}

std::vector<int16_t> toPcm16(const std::vector<double>& samples) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    for (double sample : samples) {
        double scaled = std::clamp(std::round(sample * 32767.0), -32767.0, 32767.0);
        pcm.push_back(static_cast<int16_t>(scaled));
    }
    return pcm;
}

}  // namespace pb::sfx
