#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pb {

// A sound clip's file and its length in seconds, as its header gives them.
struct ClipFile {
    std::filesystem::path path;
    float seconds = 0;
};

// Clip `name` in `folder`: `name`.ogg where there is one (the music and the long clips are kept as
// Ogg Vorbis, small to download), else `name`.wav. Null, with `error` naming the file and what is
// wrong with it, when it is missing or is no sound file.
std::optional<ClipFile> findClipFile(const std::filesystem::path& folder, std::string_view name,
                                     std::string* error = nullptr);

// The length of an Ogg Vorbis file: its last page's sample position over the sample rate of its
// identification header. Null, with `error` set, when the file is not one.
std::optional<float> readOggVorbisSeconds(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace pb
