#pragma once

#include <cstdint>
#include <vector>

#include "object_reader.h"

namespace pb::sfx {

struct Mastering {
    double peakDecibels = -1.0;
    // Above 0 the mix goes through a soft limiter first: louder and punchier, peaks rounded off.
    double drive = 0.0;
};

// "peakDb" and "drive".
Mastering readMastering(ObjectReader& reader, double defaultPeakDecibels);

// Limits and scales the mix to the peak. False when there is nothing to scale: the mix is silent.
bool applyMastering(std::vector<double>& samples, const Mastering& mastering);

// Ramps both ends to zero, so a clip starts and stops without a click whatever its layers do.
void fadeEdges(std::vector<double>& samples, int sampleRate, double inSeconds, double outSeconds);

std::vector<int16_t> toPcm16(const std::vector<double>& samples);

}  // namespace pb::sfx
