#pragma once

#include <string>

#include "clip.h"

namespace pb::sfx {

// One line to judge a clip by eye: duration, peak and RMS in dBFS, and its loudness over time as a
// row of characters.
std::string summariseClip(const std::string& name, const Clip& clip);

}  // namespace pb::sfx
