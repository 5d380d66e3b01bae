#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "clip.h"
#include "effect.h"
#include "music.h"

namespace pb::sfx {

// A recipe file is one JSON object. The clip takes the file's name: "Laser1.json" makes "Laser1.wav".
//
// {"type": "effect", "about": "what it is for", "seed": 7, "peakDb": -1, "drive": 2,
//  "layers": [{"wave": "square", "duty": 0.5, "freq": {"from": 1400, "to": 200, "curve": "exp",
//               "time": 0.1}, "start": 0, "length": 0.12, "gain": 1,
//              "envelope": {"shape": "decay", "attack": 0.001, "decay": 0.15, "release": 0.01},
//              "filter": {"type": "lowpass", "cutoff": {"from": 6000, "to": 800}, "resonance": 1.5},
//              "vibrato": {"rate": 30, "depth": 0.5, "delay": 0}, "crush": {"bits": 6, "rate": 8000},
//              "arpeggio": {"rate": 20, "semitones": [0, 7]},
//              "repeat": {"count": 4, "every": 0.1, "semitones": -1, "gain": 0.9}}]}
//
// {"type": "music", "sampleRate": 22050, "tempo": 120, "stepsPerBeat": 4, "stepsPerPattern": 32,
//  "peakDb": -9, "chords": {"min": [0, 3, 7]},
//  "instruments": {"lead": {<voice keys, no freq>}, "kick": {<voice keys with freq>, "length": 0.1}},
//  "patterns": {"A": {"lead": "A4 - - . C5:min ...", "kick": "x . . . x ..."}}, "song": ["A", "A"]}
//
// Besides "type", an effect needs "layers", each with "wave", "length" and, unless it is noise, "freq";
// music needs "tempo", "instruments", "patterns" and "song". Times are in seconds, frequencies in hertz,
// vibrato depths and repeat steps in semitones, peaks in dBFS.
struct Recipe {
    std::string name;
    std::variant<EffectRecipe, MusicRecipe> body;
};

// Throws RecipeError naming the file, the place in it and the problem.
Recipe loadRecipe(const std::filesystem::path& file);
// The same for a recipe's text; the error names the place and the problem.
Recipe parseRecipe(const std::string& text, std::string name);

// Throws RecipeError, naming the file, for a recipe that cannot make a clip.
Clip renderRecipe(const Recipe& recipe, const std::filesystem::path& file);

}  // namespace pb::sfx
