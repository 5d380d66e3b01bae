#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pb::sfx {

enum class Wave { sine, square, saw, triangle, noise };
enum class Curve { linear, exponential };

// A value that moves from `from` to `to` over `time` seconds and then stays at `to`; a time of 0
// stretches the move over the whole voice.
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double time = 0.0;
    Curve curve = Curve::exponential;

    static Sweep constant(double value) { return {value, value, 0.0, Curve::linear}; }
    double at(double seconds, double voiceSeconds) const;
    Sweep scaled(double factor) const { return {from * factor, to * factor, time, curve}; }
};

// Semitone offsets stepped through at `rate` steps per second; empty plays the frequency as it is.
struct Arpeggio {
    double rate = 0.0;
    std::vector<double> semitones;
};

// `decay` is an ADSR's fall to `sustain`, or, for the `decay` shape, the time to fall by 60 dB.
// Both shapes hold while the gate is open and then release linearly from where they are.
struct Envelope {
    enum class Shape { adsr, decay };
    Shape shape = Shape::adsr;
    double attack = 0.0;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.0;

    double level(double seconds, double gateSeconds) const;
};

struct Filter {
    enum class Type { lowpass, bandpass, highpass };
    Type type = Type::lowpass;
    Sweep cutoff;
    double resonance = 0.707;
};

struct Vibrato {
    double rate = 0.0;
    double depthSemitones = 0.0;
    double delay = 0.0;
};

struct Crush {
    int bits = 16;
    // Sample-and-hold rate in hertz; 0 keeps every sample.
    double rate = 0.0;
};

// One sounding thing: an oscillator through an optional filter and crusher, shaped by an envelope.
struct Voice {
    Wave wave = Wave::sine;
    double duty = 0.5;
    // Noise without a frequency is white; with one it holds each value for one period.
    std::optional<Sweep> frequency;
    Arpeggio arpeggio;
    Envelope envelope;
    std::optional<Filter> filter;
    std::optional<Vibrato> vibrato;
    std::optional<Crush> crush;
    double gain = 1.0;
};

// Edges shorter than this click, so every attack and release lasts at least this long.
inline constexpr double kShortestEdgeSeconds = 0.001;

// The voice held for `gateSeconds` and then released, as samples in [-gain, gain] or so.
std::vector<double> renderVoice(const Voice& voice, double gateSeconds, int sampleRate, uint64_t seed);

double releaseSeconds(const Envelope& envelope);

}  // namespace pb::sfx
