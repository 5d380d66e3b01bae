#pragma once

#include <cstdint>
#include <vector>

namespace pb::sfx {

// A finished clip: 16-bit mono samples and their rate.
struct Clip {
    std::vector<int16_t> samples;
    int sampleRate = 0;
};

}  // namespace pb::sfx
