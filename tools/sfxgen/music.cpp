/*
 * Parses a song written as text patterns and renders it as a seamless loop. Reading resolves names
 * in stages, chords and instruments first, then patterns, then the song, and flattens the result
 * into a list of events timed in steps. Rendering needs only those events and the instruments: it
 * synthesises each event separately and adds it to a buffer of fixed length. An instrument's index
 * in the recipe links tracks, events and noise seeds, so that vector must keep its order once
 * patterns are read.
 */
#include "music.h"

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "noise_source.h"
#include "voice_reader.h"

namespace pb::sfx {

namespace {

constexpr std::size_t kMostInstruments = 16;
constexpr std::size_t kMostPatterns = 64;
constexpr std::size_t kMostSongEntries = 512;

using Chords = std::map<std::string, std::vector<double>, std::less<>>;

// One parsed token of a track. The frequency is set only for a note, and the chord only for a note
// that names one; a hit takes its pitch from the instrument.
struct Step {
    enum class Kind { rest, hold, note, hit };
    Kind kind = Kind::rest;
    double hertz = 0.0;
    std::vector<double> chord;
};

using Track = std::vector<Step>;
// Pattern name -> instrument index -> steps.
using Patterns = std::map<std::string, std::map<std::size_t, Track>, std::less<>>;

// "A4" is 440 Hz; "C#4" and "Db4" name the same key.
std::optional<double> noteHertz(std::string_view name) {
    // Semitones above C, because octave numbers change at C and not at A: A4 lies 9 semitones
    // above C4.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    std::size_t at = 1;
    // A flat may go below the octave's C: "Cb4" gives semitone -1 and so the same key as "B3".
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one octave digit must be left. The length is compared first, so "C#" fails without
    // reading past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    // MIDI numbering, where C4 is 60 and A4 is 69: "C#4" gives 12 * 5 + 1 = 61, which is about
    // 277.2 Hz.
    int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// Offsets are in semitones from the note that names the chord and may be fractional, up to four
// octaves either way.
std::vector<double> readChord(const nlohmann::json& value, const std::string& place) {
    if (!value.is_array() || value.empty() || value.size() > 16) {
        failAt(place, "expected an array of 1 to 16 semitone offsets");
    }
    std::vector<double> chord;
    for (std::size_t i = 0; i < value.size(); ++i) {
        chord.push_back(readNumber(value[i], indexPlace(place, i), -48, 48));
    }
    return chord;
}

Chords readChords(ObjectReader& root) {
    Chords chords;
    // Chords are optional. With an empty map, a token that names one fails later in readStep.
    if (!root.has("chords")) return chords;
    ObjectReader reader = root.object("chords");
    for (const auto& [name, value] : root.value("chords").items()) {
        chords.emplace(name, readChord(reader.value(name), reader.placeOf(name)));
    }
    return chords;
}

// Instruments come out in the order the JSON object iterates, which for nlohmann::json is sorted
// by name and not as written in the file. Positions in the result serve as instrument indices from
// here on.
std::vector<Instrument> readInstruments(ObjectReader& root, int sampleRate, double stepSeconds) {
    const nlohmann::json& all = root.value("instruments");
    ObjectReader instruments(all, root.placeOf("instruments"));
    if (all.empty() || all.size() > kMostInstruments) {
        failAt(instruments.place(), "expected 1 to " + std::to_string(kMostInstruments) + " instruments");
    }
    std::vector<Instrument> result;
    for (const auto& [name, value] : all.items()) {
        ObjectReader reader = instruments.object(name);
        Instrument instrument;
        instrument.name = name;
        instrument.voice = readVoice(reader, sampleRate);
        // Decides how tracks are read for this instrument: pitched waves without a frequency of
        // their own take notes, the rest take hits.
        instrument.playsNotes = instrument.voice.wave != Wave::noise && !instrument.voice.frequency;
        // A hit lasts one step unless the recipe says otherwise. A note needs no such length,
        // since its held steps determine it.
        if (!instrument.playsNotes) instrument.hitSeconds = reader.number("length", 0.001, 10.0, stepSeconds);
        reader.rejectUnknownKeys();
        result.push_back(std::move(instrument));
    }
    return result;
}

// Counts steps from 1, as someone reading the track would.
std::string stepPlace(const std::string& trackPlace, std::size_t index) {
    return trackPlace + ", step " + std::to_string(index + 1);
}

Step readStep(const std::string& token, const Instrument& instrument, const Chords& chords,
              const std::string& place) {
    if (token == ".") return {};
    // Hit instruments are settled here, so a hold never reaches collectEvents for one of them.
    if (!instrument.playsNotes) {
        if (token != "x") failAt(place, "\"" + token + "\": a hit instrument takes \"x\" or \".\"");
        return {Step::Kind::hit, 0.0, {}};
    }
    if (token == "-") return {Step::Kind::hold, 0.0, {}};
    std::size_t colon = token.find(':');
    // Without a colon the position is npos, and substr then yields the whole token.
    std::optional<double> hertz = noteHertz(std::string_view(token).substr(0, colon));
    if (!hertz) {
        failAt(place, "\"" + token + "\" is not a note (expected \".\", \"-\" or a note like \"C#4\")");
    }
    Step step{Step::Kind::note, *hertz, {}};
    if (colon != std::string::npos) {
        auto chord = chords.find(std::string_view(token).substr(colon + 1));
        if (chord == chords.end()) failAt(place, "\"" + token + "\" names a chord not in \"chords\"");
        // A chord is played by stepping through its offsets, so it needs an arpeggio with a rate
        // above 0.
        if (instrument.voice.arpeggio.rate <= 0.0) {
            failAt(place, "\"" + token + "\": only an instrument with an \"arpeggio\" plays chords");
        }
        step.chord = chord->second;
    }
    return step;
}

Track readTrack(const nlohmann::json& value, const std::string& place, const Instrument& instrument,
                const Chords& chords, std::size_t stepsPerPattern) {
    if (!value.is_string()) failAt(place, "expected a string of steps");
    std::istringstream words(value.get<std::string>());
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) {
        // Bar lines are for the eye and do not count as steps. They must stand apart, since tokens
        // are split at whitespace: "A4|" would be read as a note and rejected.
        if (token != "|") tokens.push_back(token);
    }
    // Equal lengths let collectEvents index each track up to stepsPerPattern and compute song
    // positions by multiplication.
    if (tokens.size() != stepsPerPattern) {
        failAt(place, std::to_string(tokens.size()) + " steps, but \"stepsPerPattern\" is " +
                          std::to_string(stepsPerPattern));
    }
    Track track;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        track.push_back(readStep(tokens[i], instrument, chords, stepPlace(place, i)));
    }
    return track;
}

Patterns readPatterns(ObjectReader& root, const std::vector<Instrument>& instruments, const Chords& chords,
                      std::size_t stepsPerPattern) {
    const nlohmann::json& all = root.value("patterns");
    ObjectReader patterns(all, root.placeOf("patterns"));
    if (all.empty() || all.size() > kMostPatterns) {
        failAt(patterns.place(), "expected 1 to " + std::to_string(kMostPatterns) + " patterns");
    }
    Patterns result;
    for (const auto& [patternName, tracks] : all.items()) {
        // Also checks that the pattern is an object before its tracks are iterated below.
        ObjectReader pattern = patterns.object(patternName);
        // Creates the entry even for a pattern without tracks, which is valid and plays as
        // silence.
        auto& parsed = result[patternName];
        for (const auto& [trackName, steps] : tracks.items()) {
            std::size_t index = 0;
            while (index < instruments.size() && instruments[index].name != trackName) ++index;
            if (index == instruments.size()) {
                failAt(pattern.place(), "unknown instrument \"" + trackName + "\"");
            }
            // Stored by index, so an instrument missing from the pattern simply has no entry.
            parsed[index] = readTrack(pattern.value(trackName), pattern.placeOf(trackName),
                                      instruments[index], chords, stepsPerPattern);
        }
    }
    return result;
}

// Each name is checked against the patterns here, which is what allows collectEvents to use the
// result of its lookup without testing it.
std::vector<std::string> readSong(ObjectReader& root, const Patterns& patterns) {
    const nlohmann::json& song = root.value("song");
    std::string place = root.placeOf("song");
    if (!song.is_array() || song.empty() || song.size() > kMostSongEntries) {
        failAt(place, "expected an array of 1 to " + std::to_string(kMostSongEntries) + " pattern names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < song.size(); ++i) {
        if (!song[i].is_string() || !patterns.contains(song[i].get<std::string>())) {
            failAt(indexPlace(place, i), "unknown pattern " + song[i].dump());
        }
        names.push_back(song[i].get<std::string>());
    }
    return names;
}

// Walks the song once per instrument and turns held steps into note lengths.
std::vector<MusicEvent> collectEvents(const std::vector<Instrument>& instruments, const Patterns& patterns,
                                      const std::vector<std::string>& song, std::size_t stepsPerPattern) {
    std::vector<MusicEvent> events;
    for (std::size_t instrument = 0; instrument < instruments.size(); ++instrument) {
        // The note or hit still open for this instrument. It lives outside the loop over the song,
        // so a hold at the start of a pattern can extend a note from the one before.
        std::optional<MusicEvent> sounding;
        auto close = [&] {
            if (sounding) events.push_back(std::move(*sounding));
            sounding.reset();
        };
        for (std::size_t entry = 0; entry < song.size(); ++entry) {
            const auto& tracks = patterns.find(song[entry])->second;
            auto track = tracks.find(instrument);
            if (track == tracks.end()) {
                // An instrument absent from a pattern rests for all of it, which ends its open
                // note.
                close();
                continue;
            }
            for (std::size_t i = 0; i < stepsPerPattern; ++i) {
                const Step& step = track->second[i];
                // Position from the start of the song: step 3 of entry 2 with 16 steps per pattern
                // is 2 * 16 + 3 = 35.
                std::size_t at = entry * stepsPerPattern + i;
                if (step.kind == Step::Kind::hold) {
                    // Happens after a rest, after a pattern without this track, or at the very
                    // start of the song, since a note at the song's end is not carried over to its
                    // beginning. It depends on the order of the patterns, so readStep cannot
                    // detect it.
                    if (!sounding) {
                        failAt(stepPlace("song[" + std::to_string(entry) + "] (\"" + song[entry] + "\"), " +
                                             instruments[instrument].name,
                                         i),
                               "\"-\" holds no note");
                    }
                    // "A4 - - ." thus becomes a single event of 3 steps.
                    ++sounding->steps;
                    continue;
                }
                // A rest, a new note and a new hit all end what was sounding, so an instrument has
                // at most one open event.
                close();
                if (step.kind != Step::Kind::rest) {
                    sounding = MusicEvent{instrument, at, 1, step.hertz, step.chord};
                }
            }
        }
        // The last note has no following step to close it.
        close();
    }
    return events;
}

}  // namespace

MusicRecipe readMusic(ObjectReader& root) {
    MusicRecipe recipe;
    recipe.sampleRate = root.integer("sampleRate", 8000, 48000, 22050);
    // The range above gives a first bound; only these two rates are accepted.
    if (recipe.sampleRate != 22050 && recipe.sampleRate != 44100) {
        failAt(root.placeOf("sampleRate"), "expected 22050 or 44100");
    }
    recipe.seed = static_cast<uint64_t>(root.integer("seed", 0, 1 << 30, 1));
    double tempo = root.number("tempo", 40.0, 300.0);
    int stepsPerBeat = root.integer("stepsPerBeat", 1, 8, 4);
    auto stepsPerPattern = static_cast<std::size_t>(root.integer("stepsPerPattern", 1, 256, 16));
    // At tempo 120 with 4 steps per beat there are 480 steps a minute, so a step lasts 0.125 s.
    recipe.stepSeconds = 60.0 / (tempo * stepsPerBeat);
    recipe.mastering = readMastering(root, -9.0);

    // The order matters: steps are checked against chords and instruments, and the song against
    // the patterns.
    Chords chords = readChords(root);
    recipe.instruments = readInstruments(root, recipe.sampleRate, recipe.stepSeconds);
    Patterns patterns = readPatterns(root, recipe.instruments, chords, stepsPerPattern);
    std::vector<std::string> song = readSong(root, patterns);
    root.rejectUnknownKeys();

    recipe.songSteps = song.size() * stepsPerPattern;
    double seconds = static_cast<double>(recipe.songSteps) * recipe.stepSeconds;
    if (seconds > kLongestMusicSeconds) {
        failAt(root.placeOf("song"), "lasts " + std::to_string(static_cast<int>(seconds)) +
                                         " s, longer than " +
                                         std::to_string(static_cast<int>(kLongestMusicSeconds)) + " s");
    }
    recipe.events = collectEvents(recipe.instruments, patterns, song, stepsPerPattern);
    return recipe;
}

Clip renderMusic(const MusicRecipe& recipe) {
    const double rate = recipe.sampleRate;
    // The shortest song, one step at tempo 300 with 8 steps per beat, still gives 551 samples at
    // 22050 Hz, so the modulo below never divides by 0.
    auto loopSamples = static_cast<std::size_t>(std::llround(recipe.songSteps * recipe.stepSeconds * rate));
    std::vector<double> mix(loopSamples, 0.0);
    for (std::size_t index = 0; index < recipe.events.size(); ++index) {
        const MusicEvent& event = recipe.events[index];
        const Instrument& instrument = recipe.instruments[event.instrument];
        Voice voice = instrument.voice;
        // How long the voice is held: a fixed time for hits, the held steps for notes.
        double gate = instrument.hitSeconds;
        if (instrument.playsNotes) {
            voice.frequency = Sweep::constant(event.hertz);
            // A named chord replaces the offsets of the instrument's own arpeggio for this event
            // only; without one they stay in force.
            if (!event.chord.empty()) voice.arpeggio.semitones = event.chord;
            gate = static_cast<double>(event.steps) * recipe.stepSeconds;
        }
        std::vector<double> samples =
            renderVoice(voice, gate, recipe.sampleRate, voiceSeed(recipe.seed, event.instrument, index));
        // Computed from the start of the song each time, so rounding errors do not add up from
        // note to note.
        auto offset = static_cast<std::size_t>(std::llround(event.firstStep * recipe.stepSeconds * rate));
        // The modulo applies to each sample, so a tail longer than the whole loop wraps round as
        // often as needed.
        for (std::size_t i = 0; i < samples.size(); ++i) mix[(offset + i) % loopSamples] += samples[i];
    }
    // There is no fadeEdges here, unlike for effects: ramps to zero would leave an audible dip
    // each time the loop repeats.
    if (!applyMastering(mix, recipe.mastering)) failAt("patterns", "the song is silent");
    return {toPcm16(mix), recipe.sampleRate};
}

}  // namespace pb::sfx
