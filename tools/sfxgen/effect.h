#pragma once

#include <cstdint>
#include <vector>

#include "clip.h"
#include "mastering.h"
#include "object_reader.h"
#include "voice.h"

namespace pb::sfx {

inline constexpr int kEffectSampleRate = 44100;
// Effects are short and punchy; anything longer is a mistake in its recipe.
inline constexpr double kLongestEffectSeconds = 2.0;

// The layer sounds `count` times, `every` seconds apart, each time `semitones` higher and `gain`
// times as loud as the one before: chirp sequences and cackles from one layer.
struct Repeat {
    int count = 1;
    double every = 0.0;
    double semitones = 0.0;
    double gain = 1.0;
};

// A voice placed in the clip: it starts at `start`, is held for `length` and then released.
struct Layer {
    Voice voice;
    double start = 0.0;
    double length = 0.0;
    Repeat repeat;
};

struct EffectRecipe {
    uint64_t seed = 1;
    std::vector<Layer> layers;
    Mastering mastering;
};

// Reads an effect recipe's keys below the top-level "type" and "about".
EffectRecipe readEffect(ObjectReader& root);

Clip renderEffect(const EffectRecipe& recipe);

}  // namespace pb::sfx
