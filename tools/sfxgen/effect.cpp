/*
 * Turns an effect recipe into a clip in two stages. Reading checks the layers and their timing, so
 * a bad recipe fails before any sound is computed. Rendering then adds each repeat of each layer
 * into one floating-point mix, which is mastered, faded at both ends and converted to 16 bits
 * last, so overlapping layers may exceed full scale on the way.
 */
#include "effect.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "noise_source.h"
#include "voice_reader.h"

namespace pb::sfx {

namespace {

constexpr std::size_t kMostLayers = 32;
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.004;

Repeat readRepeat(ObjectReader reader) {
    Repeat repeat;
    repeat.count = reader.integer("count", 1, 64, 1);
    repeat.every = reader.number("every", 0.001, kLongestEffectSeconds);
    repeat.semitones = reader.number("semitones", -24.0, 24.0, 0.0);
    repeat.gain = reader.number("gain", 0.0, 2.0, 1.0);
    reader.rejectUnknownKeys();
    return repeat;
}

// Measures to the end of the last repeat's release: start 0.1, 3 repeats 0.2 apart, length 0.1 and
// release 0.05 give 0.1 + 0.4 + 0.1 + 0.05 = 0.65 s.
double layerEndSeconds(const Layer& layer) {
    return layer.start + (layer.repeat.count - 1) * layer.repeat.every + layer.length +
           releaseSeconds(layer.voice.envelope);
}

Layer readLayer(ObjectReader& reader) {
    Layer layer;
    layer.voice = readVoice(reader, kEffectSampleRate);
    layer.start = reader.number("start", 0.0, kLongestEffectSeconds, 0.0);
    layer.length = reader.number("length", 0.001, kLongestEffectSeconds);
    if (reader.has("repeat")) layer.repeat = readRepeat(reader.object("repeat"));
    // Has to follow the last read of this layer, since a key not read by now counts as unknown.
    reader.rejectUnknownKeys();

    if (layer.voice.wave != Wave::noise && !layer.voice.frequency) failAt(reader.place(), "missing \"freq\"");
    // In music a note's chord can supply the semitones; a layer has no such source, so its recipe
    // must list them.
    if (reader.has("arpeggio") && layer.voice.arpeggio.semitones.empty()) {
        failAt(reader.placeOf("arpeggio"), "missing \"semitones\"");
    }
    double end = layerEndSeconds(layer);
    if (end >= kLongestEffectSeconds) {
        std::ostringstream problem;
        problem << "sounds until " << end << " s, but an effect must end before " << kLongestEffectSeconds
                << " s";
        failAt(reader.place(), problem.str());
    }
    return layer;
}

void addAt(std::vector<double>& mix, const std::vector<double>& voice, std::size_t offset) {
    // Layers may come in any order of start time, so the mix grows on demand and gaps are filled
    // with silence.
    if (mix.size() < offset + voice.size()) mix.resize(offset + voice.size(), 0.0);
    for (std::size_t i = 0; i < voice.size(); ++i) mix[offset + i] += voice[i];
}

}  // namespace

EffectRecipe readEffect(ObjectReader& root) {
    EffectRecipe recipe;
    recipe.seed = static_cast<uint64_t>(root.integer("seed", 0, 1 << 30, 1));
    recipe.mastering = readMastering(root, -1.0);
    for (ObjectReader& layer : root.objects("layers", 1, kMostLayers)) {
        recipe.layers.push_back(readLayer(layer));
    }
    root.rejectUnknownKeys();
    return recipe;
}

Clip renderEffect(const EffectRecipe& recipe) {
    std::vector<double> mix;
    for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
        const Layer& layer = recipe.layers[index];
        for (int time = 0; time < layer.repeat.count; ++time) {
            // Works on a copy, because pitch and gain are computed from the layer's original
            // values for each repeat: with 12 semitones, repeats 0, 1 and 2 play at 1, 2 and 4
            // times the frequency.
            Voice voice = layer.voice;
            if (voice.frequency) {
                voice.frequency = voice.frequency->scaled(std::exp2(time * layer.repeat.semitones / 12.0));
            }
            voice.gain *= std::pow(layer.repeat.gain, time);
            double start = layer.start + time * layer.repeat.every;
            auto offset = static_cast<std::size_t>(std::llround(start * kEffectSampleRate));
            // The repeat number goes into the seed along with the layer index, so each repeat gets
            // a seed for its own place.
            addAt(mix,
                  renderVoice(voice, layer.length, kEffectSampleRate, voiceSeed(recipe.seed, index, time)),
                  offset);
        }
    }
    if (!applyMastering(mix, recipe.mastering)) failAt("layers", "they add up to silence");
    // Fading after mastering can only lower samples, so the peak set before is not exceeded. At
    // 44100 Hz the ramps take 44 and 176 samples.
    fadeEdges(mix, kEffectSampleRate, kFadeInSeconds, kFadeOutSeconds);
    return {toPcm16(mix), kEffectSampleRate};
}

}  // namespace pb::sfx
