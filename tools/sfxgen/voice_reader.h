#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "object_reader.h"
#include "voice.h"

namespace pb::sfx {

// A number, or {"from", "to", "curve": "exp" | "linear", "time"}, each end within [min, max].
Sweep readSweep(const nlohmann::json& value, const std::string& place, double min, double max);

// Reads the keys a voice is made of ("wave", "duty", "freq", "arpeggio", "envelope", "filter",
// "vibrato", "crush", "gain"); the caller reads its own keys and then rejects the unknown ones.
Voice readVoice(ObjectReader& reader, int sampleRate);

}  // namespace pb::sfx
