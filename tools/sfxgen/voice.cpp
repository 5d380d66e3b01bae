/*
 * Renders one voice into samples. For each sample the frequency becomes a phase step, the
 * oscillator turns that into a value, and the value passes through the filter, the crusher, the
 * envelope and the gain. Oscillator, filter and crusher carry state from one sample to the next,
 * so each voice gets fresh ones and calls them once per sample in time order. Sweeps and envelopes
 * keep no state and are worked out from the time alone.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "noise_source.h"

namespace pb::sfx {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Level of the `decay` shape after one decay time: -60 dB.
constexpr double kSixtyDecibelsInNepers = 6.907755278982137;
// Above this fraction of the sample rate a phase step or a filter cutoff stops making sense.
constexpr double kHighestFraction = 0.45;

// Band-limited step correction: takes the worst aliasing off the square and saw edges, which a
// falling laser sweep would otherwise turn into a whistle.
double polyBlep(double phase, double step) {
    // Only phases within one step of the wrap are corrected. With phase 0.05 and step 0.1, t is
    // 0.5 and the result is -0.25, which lifts a saw from -0.9 to -0.65. A step of 0 matches
    // neither branch, so nothing is divided by it.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    Oscillator(const Voice& voice, uint64_t seed)
        : wave_(voice.wave), duty_(voice.duty), pitched_(voice.frequency.has_value()), noise_(seed) {
        // Pitched noise needs a value before its first period ends. The draw is made for white
        // noise too, so removing it would shift the sequence each seed gives.
        held_ = noise_.next();
    }

    double next(double step) {
        double out = value(step);
        phase_ += step;
        // renderVoice caps the step at 0.45, so the phase wraps at most once per sample and
        // pitched noise draws one new value per period.
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            if (wave_ == Wave::noise && pitched_) held_ = noise_.next();
        }
        return out;
    }

private:
    double value(double step) {
        switch (wave_) {
            case Wave::sine:
                return std::sin(kTwoPi * phase_);
            case Wave::saw:
                return 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
            case Wave::square: {
                // The pulse jumps up at phase 0 and down at `duty_`; `fall` is the phase measured
                // from the second jump, so the same correction serves both. The return removes the
                // mean and scales the larger side to 1: a duty of 0.25 has mean -0.5, and its
                // levels become 1 and -1/3.
                double pulse = phase_ < duty_ ? 1.0 : -1.0;
                double fall = phase_ + 1.0 - duty_;
                pulse += polyBlep(phase_, step) - polyBlep(fall - std::floor(fall), step);
                // Without its mean a narrow pulse would push the mix off centre while it sounds.
                return (pulse - (2.0 * duty_ - 1.0)) / (2.0 * std::max(duty_, 1.0 - duty_));
            }
            case Wave::triangle: {
                // The shift makes the triangle start at 0 and rise: phase 0 gives 0, 0.25 gives 1
                // and 0.75 gives -1.
                double shifted = phase_ + 0.75;
                return 4.0 * std::abs(shifted - std::floor(shifted) - 0.5) - 1.0;
            }
            case Wave::noise:
                return pitched_ ? held_ : noise_.next();
        }
        return 0.0;
    }

    Wave wave_;
    double duty_;
    bool pitched_;
    NoiseSource noise_;
    double phase_ = 0.0;
    double held_ = 0.0;
};

// Topology-preserving state-variable filter: stays stable however fast the cutoff sweeps.
class StateVariableFilter {
public:
    StateVariableFilter(const Filter& filter, int sampleRate) : filter_(filter), sampleRate_(sampleRate) {}

    double next(double in, double seconds, double voiceSeconds) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff has to
        // stay under it.
        double cutoff =
            std::clamp(filter_.cutoff.at(seconds, voiceSeconds), 10.0, kHighestFraction * sampleRate_);
        // The coefficients are recomputed only when the cutoff moves. `lastCutoff_` starts at -1,
        // which no clamped cutoff can equal, so the first sample always computes them.
        if (cutoff != lastCutoff_) {
            lastCutoff_ = cutoff;
            double g = std::tan(std::numbers::pi * cutoff / sampleRate_);
            damping_ = 1.0 / filter_.resonance;
            a1_ = 1.0 / (1.0 + g * (g + damping_));
            a2_ = g * a1_;
            a3_ = g * a2_;
        }
        // `band` and `low` must both be taken from the old integrator states before either state
        // is updated.
        double v3 = in - ic2_;
        double band = a1_ * ic1_ + a2_ * v3;
        double low = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * band - ic1_;
        ic2_ = 2.0 * low - ic2_;
        switch (filter_.type) {
            case Filter::Type::lowpass:
                return low;
            case Filter::Type::bandpass:
                // Scaled so the centre passes at unity whatever the resonance.
                return damping_ * band;
            case Filter::Type::highpass:
                // High-pass is what remains of the input once the low part and the damped band are
                // taken away.
                return in - damping_ * band - low;
        }
        return low;
    }

private:
    Filter filter_;
    int sampleRate_;
    double lastCutoff_ = -1.0;
    double damping_ = 1.0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

class Crusher {
public:
    // Six bits give 32 steps on each side of zero, so 0.3 becomes 10/32 = 0.3125. A rate of 8000
    // at 22050 samples per second advances the hold by about 0.36 per sample, so a new value is
    // taken every second or third sample.
    Crusher(const Crush& crush, int sampleRate)
        : levels_(std::ldexp(1.0, crush.bits - 1)), holdStep_(crush.rate / sampleRate) {}

    double next(double in) {
        holdPhase_ += holdStep_;
        // Without `first_` the output would be silent until the hold phase first wraps. A rate of
        // 0 makes the step 0 and takes every sample.
        if (first_ || holdStep_ <= 0.0 || holdPhase_ >= 1.0) {
            holdPhase_ -= std::floor(holdPhase_);
            held_ = std::round(in * levels_) / levels_;
            first_ = false;
        }
        return held_;
    }

private:
    double levels_;
    double holdStep_;
    double holdPhase_ = 0.0;
    double held_ = 0.0;
    bool first_ = true;
};

// Needs a voice with a frequency. Arpeggio and vibrato multiply the swept frequency by
// 2^(semitones/12), so an offset is the same interval at every pitch.
double frequencyAt(const Voice& voice, double seconds, double voiceSeconds) {
    double hertz = voice.frequency->at(seconds, voiceSeconds);
    const std::vector<double>& steps = voice.arpeggio.semitones;
    if (!steps.empty()) {
        // At 20 steps per second with offsets 0 and 7, 0.06 s falls in step 1 and raises the pitch
        // by 7 semitones; step 2 wraps round to offset 0.
        auto step = static_cast<std::size_t>(seconds * voice.arpeggio.rate) % steps.size();
        hertz *= std::exp2(steps[step] / 12.0);
    }
    // The sine is timed from the end of the delay, so it starts at 0 and the pitch doesn't jump.
    if (voice.vibrato && seconds > voice.vibrato->delay) {
        double wobble = std::sin(kTwoPi * voice.vibrato->rate * (seconds - voice.vibrato->delay));
        hertz *= std::exp2(voice.vibrato->depthSemitones * wobble / 12.0);
    }
    return hertz;
}

}  // namespace

double Sweep::at(double seconds, double voiceSeconds) const {
    double span = time > 0.0 ? time : voiceSeconds;
    double progress = span > 0.0 ? std::clamp(seconds / span, 0.0, 1.0) : 1.0;
    // The exponential curve moves by equal ratios: halfway from 1400 to 200 it is at about 529,
    // not 800. It needs both ends above zero, which the lower limits for "freq" and "cutoff"
    // ensure.
    if (curve == Curve::linear || from == to) return from + (to - from) * progress;
    return from * std::pow(to / from, progress);
}

// Both the length of the rendered tail and the slope of the release use this value, so the fade
// reaches zero just as the samples run out.
double releaseSeconds(const Envelope& envelope) {
    return std::max(envelope.release, kShortestEdgeSeconds);
}

double Envelope::level(double seconds, double gateSeconds) const {
    // Time stops at the gate for the attack and decay, so the release starts from the level
    // reached by then: a 0.1 s attack cut off at 0.05 s fades from 0.5.
    double held = std::min(seconds, gateSeconds);
    double attackTime = std::max(attack, kShortestEdgeSeconds);
    double value = 1.0;
    if (held < attackTime) {
        value = held / attackTime;
    } else if (shape == Shape::decay) {
        // Divides by `decay`, so this shape needs one above zero; the adsr branch below is only
        // entered when its decay is.
        value = std::exp(-kSixtyDecibelsInNepers * (held - attackTime) / decay);
    } else if (held < attackTime + decay) {
        value = 1.0 - (1.0 - sustain) * (held - attackTime) / decay;
    } else {
        value = sustain;
    }
    if (seconds <= gateSeconds) return value;
    return value * std::max(0.0, 1.0 - (seconds - gateSeconds) / releaseSeconds(*this));
}

std::vector<double> renderVoice(const Voice& voice, double gateSeconds, int sampleRate, uint64_t seed) {
    double voiceSeconds = gateSeconds + releaseSeconds(voice.envelope);
    auto count = static_cast<std::size_t>(std::ceil(voiceSeconds * sampleRate));
    std::vector<double> out(count);

    Oscillator oscillator(voice, seed);
    std::optional<StateVariableFilter> filter;
    if (voice.filter) filter.emplace(*voice.filter, sampleRate);
    std::optional<Crusher> crusher;
    if (voice.crush) crusher.emplace(*voice.crush, sampleRate);

    for (std::size_t i = 0; i < count; ++i) {
        // Taken from the index rather than summed up, so rounding errors don't build up over a
        // long voice.
        double seconds = static_cast<double>(i) / sampleRate;
        // White noise ignores the step; everything else moves its phase by it.
        double step = voice.frequency ? frequencyAt(voice, seconds, voiceSeconds) / sampleRate : 1.0;
        double sample = oscillator.next(std::clamp(step, 0.0, kHighestFraction));
        // The crusher comes after the filter so its steps stay sharp, and before the envelope so
        // that fades aren't quantised.
        if (filter) sample = filter->next(sample, seconds, voiceSeconds);
        if (crusher) sample = crusher->next(sample);
        out[i] = sample * voice.envelope.level(seconds, gateSeconds) * voice.gain;
    }
    return out;
}

}  // namespace pb::sfx
