/*
 * Condenses a clip into one printable line by reading its raw samples. Each level, whether a
 * printed figure or a shade in the row, is taken as a fraction of full scale and passed through
 * the same decibel conversion. That conversion has a floor, so silence prints as -60.0 and not as
 * minus infinity.
 */
#include "clip_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pb::sfx {

namespace {

constexpr double kFullScale = 32767.0;
constexpr double kFloorDecibels = -60.0;

double decibels(double level) {
    return level > 0.0 ? std::max(kFloorDecibels, 20.0 * std::log10(level)) : kFloorDecibels;
}

double rmsOf(const Clip& clip, std::size_t begin, std::size_t end) {
    if (end <= begin) return 0.0;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin)) / kFullScale;
}

std::string loudnessOverTime(const Clip& clip) {
    static constexpr char kShades[] = " .:-=+*#%@";
    constexpr std::size_t kColumns = 32;
    constexpr std::size_t kShadeCount = sizeof(kShades) - 1;
    std::string row;
    std::size_t size = clip.samples.size();
    for (std::size_t column = 0; column < kColumns; ++column) {
        // Multiplying before dividing spreads the remainder over the columns: 100 samples give
        // slices of 3 or 4 and none is lost. A clip of fewer than 32 samples leaves some slices
        // empty, which rmsOf reports as 0.
        double level = decibels(rmsOf(clip, column * size / kColumns, (column + 1) * size / kColumns));
        // Maps the floor to the first shade and full scale to the last, rounding to the nearest:
        // -30 dB is 0.5 * 9 + 0.5 = 5, a "+".
        auto shade =
            static_cast<std::size_t>((level - kFloorDecibels) / -kFloorDecibels * (kShadeCount - 1) + 0.5);
        row += kShades[std::min(shade, kShadeCount - 1)];
    }
    return row;
}

}  // namespace

std::string summariseClip(const std::string& name, const Clip& clip) {
    int peak = 0;
    for (int16_t sample : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    double seconds = static_cast<double>(clip.samples.size()) / clip.sampleRate;
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %7.3f s %6d Hz  peak %6.1f dBFS  rms %6.1f dBFS  |%s|",
                  name.c_str(), seconds, clip.sampleRate, decibels(peak / kFullScale),
                  decibels(rmsOf(clip, 0, clip.samples.size())), loudnessOverTime(clip).c_str());
    return line;
}

}  // namespace pb::sfx
