#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pb {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    size_t dataBytes = 0;
    float seconds() const {
        int frameBytes = channels * bitsPerSample / 8;
        return frameBytes > 0 && sampleRate > 0 ? float(dataBytes / size_t(frameBytes)) / float(sampleRate)
                                                : 0;
    }
};

// Reads the header of a PCM WAV file; on failure `error` says what is wrong with it.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace pb
