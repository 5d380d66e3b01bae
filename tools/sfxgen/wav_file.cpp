/*
 * Encodes a clip as WAV bytes in memory and then puts them on disk in one go. The header fields
 * are appended in file order, so the order of the calls in encode is the file layout. The bytes go
 * to a ".partial" file, which takes the target's name only after it was written and closed without
 * error.
 */
#include "wav_file.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pb::sfx {

namespace {

// The array holds four letters and the terminator, which isn't copied; a tag of another length
// doesn't compile.
void putText(std::vector<char>& out, const char (&text)[5]) {
    out.insert(out.end(), text, text + 4);
}

// Shifting gives the lowest byte first whatever the machine's own order: 22050 in four bytes is 22
// 56 00 00 in hex.
void putLittleEndian(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::vector<char> encode(const Clip& clip) {
    constexpr uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * kBytesPerSample);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    // This size leaves out the tag and the size field themselves, so it is the 44-byte header less
    // 8, plus the data.
    putLittleEndian(out, 36 + dataBytes, 4);
    putText(out, "WAVE");
    putText(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * kBytesPerSample, 4);
    putLittleEndian(out, kBytesPerSample, 2);
    putLittleEndian(out, 16, 2);
    putText(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (int16_t sample : clip.samples) putLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Clip& clip) {
    std::vector<char> bytes = encode(clip);
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so the test after it also sees a failure at that
        // point, such as a full disk.
        out.close();
        if (!out) throw std::runtime_error(partial.string() + ": cannot write");
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) throw std::runtime_error(file.string() + ": cannot replace: " + error.message());
}

}  // namespace pb::sfx
