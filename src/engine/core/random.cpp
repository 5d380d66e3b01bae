/*
 * Expands a 64-bit seed into four state words and steps them once per next(). Both other kinds of
 * draw are built on next(), so the order and number of calls decide every later result. stateHash
 * reads the state without advancing it.
 */
#include "engine/core/random.h"

namespace pb {

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::seed_(uint64_t seed) {
    uint64_t x = seed;
    // Each call advances x and the mixing is one-to-one, so a and b differ and the state cannot be
    // all zeros, where next() would stay stuck.
    uint64_t a = splitmix64(x), b = splitmix64(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of two ints can exceed an int. For Range(10, 14) the span is
    // 4, and a draw of 0x80000000 picks 2, giving 12.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Lemire's multiply-shift: unbiased enough for game use and branch-free.
    uint64_t pick = (uint64_t(next()) * span) >> 32;
    return int(int64_t(minInclusive) + int64_t(pick));
}

float Random::value() {
    // A float holds 24 bits exactly; dividing by the largest such number makes 1 reachable.
    return float(next() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

uint64_t Random::stateHash() const {
    return (uint64_t(s_[0]) << 32 | s_[1]) ^ (uint64_t(s_[2]) << 32 | s_[3]);
}

}  // namespace pb
