#include "engine/audio/clip_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/audio/wav_info.h"

namespace pb {

namespace {

constexpr size_t kPageHeader = 27;  // up to and with the segment count
// A page is at most its header, 255 lacing values and 255 segments of 255 bytes.
constexpr size_t kMaxPage = kPageHeader + 255 + 255 * 255;

uint64_t le64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

bool pageAt(const std::vector<unsigned char>& bytes, size_t at) {
    return at + kPageHeader <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0 && bytes[at + 4] == 0;
}

}  // namespace

std::optional<float> readOggVorbisSeconds(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<float> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open");
    std::vector<unsigned char> head(kMaxPage);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    if (!pageAt(head, 0)) return fail("not an Ogg file");
    // The identification header is the first packet: type 1, "vorbis", version, channels, rate.
    const size_t packet = kPageHeader + head[26];
    if (packet + 16 > head.size() || head[packet] != 1 || std::memcmp(&head[packet + 1], "vorbis", 6) != 0)
        return fail("not an Ogg Vorbis file");
    const unsigned char* rateBytes = &head[packet + 12];
    const uint32_t rate = uint32_t(rateBytes[0]) | uint32_t(rateBytes[1]) << 8 |
                          uint32_t(rateBytes[2]) << 16 | uint32_t(rateBytes[3]) << 24;
    if (rate == 0) return fail("sample rate 0");

    // The last page lies within the file's last kMaxPage bytes.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > std::streamoff(kMaxPage) ? size - std::streamoff(kMaxPage) : 0;
    in.seekg(from);
    std::vector<unsigned char> tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
        if (!pageAt(tail, at)) continue;
        const uint64_t samples = le64(&tail[at + 6]);
        // All ones marks a page on which no packet ends; a finished stream's last page has one.
        if (samples == ~uint64_t(0)) return fail("its last page ends no packet");
        return float(samples) / float(rate);
    }
    return fail("no last page");
}

std::optional<ClipFile> findClipFile(const std::filesystem::path& folder, std::string_view name,
                                     std::string* error) {
    std::error_code ec;
    ClipFile clip{folder / (std::string(name) + ".ogg")};
    std::string why;
    std::optional<float> seconds;
    if (std::filesystem::exists(clip.path, ec)) {
        seconds = readOggVorbisSeconds(clip.path, &why);
    } else {
        clip.path = folder / (std::string(name) + ".wav");
        if (std::optional<WavInfo> wav = readWavInfo(clip.path, &why)) seconds = wav->seconds();
    }
    if (!seconds) {
        if (error) *error = clip.path.string() + ": " + why;
        return std::nullopt;
    }
    clip.seconds = *seconds;
    return clip;
}

}  // namespace pb
