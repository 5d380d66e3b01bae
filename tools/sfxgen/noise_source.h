#pragma once

#include <cstdint>

namespace pb::sfx {

// White noise from a fixed algorithm (splitmix64) instead of <random>'s distributions, whose output
// differs between standard libraries: a clip must come out byte for byte the same on every machine.
class NoiseSource {
public:
    explicit NoiseSource(uint64_t seed) : state_(seed) {}

    // Uniform in [-1, 1).
    double next() {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    }

private:
    uint64_t state_;
};

// One seed per voice from the recipe's seed and the voice's place, so adding a layer or a note leaves
// the noise of all the others as it was.
inline uint64_t voiceSeed(uint64_t recipeSeed, uint64_t part, uint64_t index) {
    uint64_t h = recipeSeed * 0x100000001B3ull;
    h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= index + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace pb::sfx
