/*
 * Builds a Voice from the JSON keys of a recipe and holds each number to a range the renderer can
 * work with. readVoice reads the plain keys itself and hands each nested object to a helper with a
 * reader of its own. Such a helper reads all its keys and then rejects the rest, so the rejection
 * has to stay last. A frequency or cutoff goes through readSweep, which takes a bare number as
 * well as an object.
 */
#include "voice_reader.h"

namespace pb::sfx {

namespace {

constexpr double kLongestSeconds = 60.0;

// Frequencies stop short of half the sample rate, where they would fold back as aliases.
double highestFrequency(int sampleRate) {
    // At 22050 samples per second this is 11024 Hz.
    return sampleRate / 2.0 - 1.0;
}

Envelope readEnvelope(ObjectReader reader) {
    Envelope envelope;
    envelope.shape = reader.choice(
        "shape", {{"adsr", Envelope::Shape::adsr}, {"decay", Envelope::Shape::decay}}, Envelope::Shape::adsr);
    envelope.attack = reader.number("attack", 0.0, kLongestSeconds, 0.0);
    // "sustain" is asked for only in the adsr shape, so giving it with the decay shape is reported
    // as an unknown key.
    if (envelope.shape == Envelope::Shape::decay) {
        // Required and above zero, because Envelope::level divides by it in this shape.
        envelope.decay = reader.number("decay", 0.001, kLongestSeconds);
    } else {
        envelope.decay = reader.number("decay", 0.0, kLongestSeconds, 0.0);
        envelope.sustain = reader.number("sustain", 0.0, 1.0, 1.0);
    }
    envelope.release = reader.number("release", 0.0, kLongestSeconds, 0.0);
    reader.rejectUnknownKeys();
    return envelope;
}

Filter readFilter(ObjectReader reader, int sampleRate) {
    Filter filter;
    filter.type = reader.choice<Filter::Type>("type", {{"lowpass", Filter::Type::lowpass},
                                                       {"bandpass", Filter::Type::bandpass},
                                                       {"highpass", Filter::Type::highpass}});
    // The raw value is passed on with its place, since it may be a number or an object and errors
    // should still name the key.
    filter.cutoff =
        readSweep(reader.value("cutoff"), reader.placeOf("cutoff"), 10.0, highestFrequency(sampleRate));
    // The filter divides by the resonance, so the lower limit has to stay above zero.
    filter.resonance = reader.number("resonance", 0.3, 20.0, 0.707);
    reader.rejectUnknownKeys();
    return filter;
}

Vibrato readVibrato(ObjectReader reader) {
    Vibrato vibrato;
    vibrato.rate = reader.number("rate", 0.1, 60.0);
    vibrato.depthSemitones = reader.number("depth", 0.0, 12.0);
    vibrato.delay = reader.number("delay", 0.0, kLongestSeconds, 0.0);
    reader.rejectUnknownKeys();
    return vibrato;
}

Crush readCrush(ObjectReader reader, int sampleRate) {
    Crush crush;
    crush.bits = reader.integer("bits", 1, 16, 16);
    // At the upper limit the crusher takes a new value on every sample, so a higher rate would
    // change nothing.
    crush.rate = reader.number("rate", 0.0, sampleRate, 0.0);
    reader.rejectUnknownKeys();
    return crush;
}

Arpeggio readArpeggio(ObjectReader reader) {
    Arpeggio arpeggio;
    arpeggio.rate = reader.number("rate", 0.5, 200.0);
    // Without offsets the list stays empty and frequencyAt leaves the pitch alone, though "rate"
    // is still required.
    if (reader.has("semitones")) {
        const nlohmann::json& steps = reader.value("semitones");
        std::string place = reader.placeOf("semitones");
        // The type is tested first, so the size is only looked at on an array.
        if (!steps.is_array() || steps.empty() || steps.size() > 32) {
            failAt(place, "expected an array of 1 to 32 semitone offsets");
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            arpeggio.semitones.push_back(readNumber(steps[i], indexPlace(place, i), -48.0, 48.0));
        }
    }
    reader.rejectUnknownKeys();
    return arpeggio;
}

}  // namespace

Sweep readSweep(const nlohmann::json& value, const std::string& place, double min, double max) {
    // A bare number becomes a sweep whose two ends are equal, so the renderer treats fixed and
    // moving values alike.
    if (value.is_number()) return Sweep::constant(readNumber(value, place, min, max));
    if (!value.is_object()) failAt(place, "expected a number or a sweep {\"from\", \"to\"}");
    ObjectReader reader(value, place);
    Sweep sweep;
    sweep.from = reader.number("from", min, max);
    sweep.to = reader.number("to", min, max);
    sweep.curve =
        reader.choice("curve", {{"exp", Curve::exponential}, {"linear", Curve::linear}}, Curve::exponential);
    sweep.time = reader.number("time", 0.0, kLongestSeconds, 0.0);
    reader.rejectUnknownKeys();
    return sweep;
}

// The reader is taken by reference so the keys read here are still remembered when the caller
// rejects unknown ones.
Voice readVoice(ObjectReader& reader, int sampleRate) {
    Voice voice;
    voice.wave = reader.choice<Wave>("wave", {{"sine", Wave::sine},
                                              {"square", Wave::square},
                                              {"saw", Wave::saw},
                                              {"triangle", Wave::triangle},
                                              {"noise", Wave::noise}});
    // Asked for only on a square, so on another wave "duty" stays an unread key.
    if (voice.wave == Wave::square) voice.duty = reader.number("duty", 0.01, 0.99, 0.5);
    // A missing "freq" is accepted for every wave, not just noise. A tonal voice must be given a
    // frequency before it is rendered, or its phase simply moves by the capped step.
    if (reader.has("freq")) {
        voice.frequency =
            readSweep(reader.value("freq"), reader.placeOf("freq"), 1.0, highestFrequency(sampleRate));
    }
    if (reader.has("arpeggio")) voice.arpeggio = readArpeggio(reader.object("arpeggio"));
    if (reader.has("envelope")) voice.envelope = readEnvelope(reader.object("envelope"));
    if (reader.has("filter")) voice.filter = readFilter(reader.object("filter"), sampleRate);
    if (reader.has("vibrato")) voice.vibrato = readVibrato(reader.object("vibrato"));
    if (reader.has("crush")) voice.crush = readCrush(reader.object("crush"), sampleRate);
    voice.gain = reader.number("gain", 0.0, 16.0, 1.0);
    return voice;
}

}  // namespace pb::sfx
