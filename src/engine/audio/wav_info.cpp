/*
 * Walks the chunks of a RIFF/WAVE file up to the data chunk, taking the format from the fmt chunk
 * that must come first and the length from the data chunk's header, without reading samples.
 * Failures leave through one lambda that fills the optional error text and returns nullopt.
 */
#include "engine/audio/wav_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace pb {

namespace {
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<WavInfo> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open");
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return fail("too short for a RIFF header");
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    WavInfo info;
    bool haveFormat = false;
    // The cap bounds the walk: with no data chunk among the first 64, the file is refused.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return fail("short fmt chunk");
            if (le16(fmt) != 1) return fail("not PCM");
            info.channels = le16(fmt + 2);
            info.sampleRate = int(le32(fmt + 4));
            info.bitsPerSample = le16(fmt + 14);
            haveFormat = true;
            // Sixteen bytes of the chunk are already read, and RIFF pads odd-sized chunks to an
            // even length: size 18 skips 2 more bytes, size 19 skips 4.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return fail("data chunk before fmt chunk");
            info.dataBytes = size;
            if (info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0)
                return fail("bad format values");
            return info;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return fail("no data chunk");
}

}  // namespace pb
