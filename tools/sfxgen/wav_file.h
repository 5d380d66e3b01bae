#pragma once

#include <filesystem>

#include "clip.h"

namespace pb::sfx {

// A canonical 44-byte-header RIFF/WAVE file, PCM 16-bit mono. Written next to the target and renamed
// over it, so an interrupted build never leaves a truncated clip that looks finished.
// Throws std::runtime_error naming the file.
void writeWav(const std::filesystem::path& file, const Clip& clip);

}  // namespace pb::sfx
