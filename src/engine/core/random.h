#pragma once

#include <cstdint>

namespace pb {

// Seeded random numbers with a fixed algorithm (xoshiro128**), so a run is reproducible from its
// seed on every platform and standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { seed_(seed); }

    void reseed(uint64_t seed) { seed_(seed); }

    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float value();
    uint32_t next();

    uint64_t stateHash() const;

private:
    void seed_(uint64_t seed);
    uint32_t s_[4] = {};
};

}  // namespace pb
