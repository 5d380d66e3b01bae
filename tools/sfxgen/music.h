#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "clip.h"
#include "mastering.h"
#include "object_reader.h"
#include "voice.h"

namespace pb::sfx {

inline constexpr double kLongestMusicSeconds = 300.0;

// An instrument either plays the notes its tracks name, or, when it has a frequency of its own or is
// noise, sounds the same hit on every "x" (the drums).
struct Instrument {
    std::string name;
    Voice voice;
    bool playsNotes = true;
    double hitSeconds = 0.0;
};

// One note or hit, in steps from the start of the song.
struct MusicEvent {
    std::size_t instrument = 0;
    std::size_t firstStep = 0;
    std::size_t steps = 1;
    double hertz = 0.0;
    std::vector<double> chord;
};

struct MusicRecipe {
    int sampleRate = 22050;
    uint64_t seed = 1;
    double stepSeconds = 0.0;
    std::size_t songSteps = 0;
    std::vector<Instrument> instruments;
    std::vector<MusicEvent> events;
    Mastering mastering;
};

// Reads a music recipe's keys below the top-level "type" and "about": tempo, chords, instruments,
// patterns of tracks written as steps ("A2", "C#4:min", "-" holds, "." rests, "x" hits) and the song,
// the order in which the patterns play.
MusicRecipe readMusic(ObjectReader& root);

// The song as one loop: whatever rings past its end continues at its start, so it repeats without a
// seam.
Clip renderMusic(const MusicRecipe& recipe);

}  // namespace pb::sfx
