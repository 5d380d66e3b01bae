/*
 * Stores the pictures of one recipe as a single flat file and reads them back only when size,
 * header and hash all agree. Writing builds the whole file in memory, hashes it and hands it to
 * replaceFileDurably; reading checks in the opposite order, cheapest first, and copies pixels out
 * last. Both sides go through the same little-endian helpers, so their field order must change
 * together. The one state that outlives a call is a flag that stops writing after the first
 * failure.
 */
#include "engine/render/sprite_cache.h"

#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/core/fnv_hash.h"
#include "engine/platform/durable_file.h"

namespace pb {

namespace {

// A file starts with the magic, then the format, the key and the pictures' shape, each a
// little-endian uint32 or uint64; then the pixels, and a hash of everything before it.
constexpr char kMagic[8] = {'P', 'B', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr uint32_t kFormat = 1;
// 32 bytes, so pixels begin at offset 32. A change to the fields in write() must be matched here,
// or read() rejects each file for its size.
constexpr size_t kHeader = sizeof kMagic + 4 + 8 + 4 + 4 + 4;

void put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

// Moves `at` past what it read and checks no bounds: the caller must already know that `bytes`
// more are there.
uint64_t take(const std::string& in, size_t& at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    at += size_t(bytes);
    return value;
}

uint64_t checksum(const std::string& bytes, size_t length) {
    FnvHash hash;
    hash.mix(bytes.data(), length);
    return hash.value();
}

}  // namespace

std::filesystem::path SpriteCache::fileFor(uint64_t key) const {
    return folder_ / (hashText(key) + ".sprite");
}

std::optional<std::vector<RgbaImage>> SpriteCache::read(uint64_t key, int width, int height,
                                                        int frames) const {
    if (!enabled() || width <= 0 || height <= 0 || frames <= 0) return std::nullopt;
    const size_t picture = size_t(width) * size_t(height) * 4;
    // For three frames of 2 x 2 pixels: 32 + 16 * 3 + 8 = 88 bytes.
    const size_t expected = kHeader + picture * size_t(frames) + 8;
    const std::filesystem::path path = fileFor(key);
    std::error_code ec;
    // The size the recipe gives decides what is read: a file that claims more is not believed.
    if (std::filesystem::file_size(path, ec) != expected || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(expected, '\0');
    // The peek catches a file that grew after its size was taken.
    if (!in.read(bytes.data(), std::streamsize(expected)) || in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    size_t at = sizeof kMagic;
    // The order of the tests is the order of the fields, since each take() moves `at` on. When all
    // pass, `at` stands at 32, the first pixel.
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || take(bytes, at, 4) != kFormat ||
        take(bytes, at, 8) != key || take(bytes, at, 4) != uint64_t(width) ||
        take(bytes, at, 4) != uint64_t(height) || take(bytes, at, 4) != uint64_t(frames))
        return std::nullopt;
    // A second cursor, so that `at` stays on the pixels.
    size_t end = expected - 8;
    if (take(bytes, end, 8) != checksum(bytes, expected - 8)) {
        spdlog::warn("sprite cache: {} is damaged; making its pictures again", path.string());
        return std::nullopt;
    }
    std::vector<RgbaImage> images(static_cast<size_t>(frames));
    for (RgbaImage& image : images) {
        image.width = width;
        image.height = height;
        image.pixels.assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + picture));
        at += picture;
    }
    return images;
}

bool SpriteCache::write(uint64_t key, const std::vector<RgbaImage>& images) const {
    if (!enabled() || images.empty() || failed_) return false;
    const int width = images.front().width, height = images.front().height;
    std::string bytes(kMagic, sizeof kMagic);
    put(bytes, kFormat, 4);
    put(bytes, key, 8);
    put(bytes, uint64_t(width), 4);
    put(bytes, uint64_t(height), 4);
    put(bytes, images.size(), 4);
    // The header holds one shape for all pictures, so a picture that differs from the first ends
    // the write before the disk is touched.
    for (const RgbaImage& image : images) {
        if (image.width != width || image.height != height ||
            image.pixels.size() != size_t(width) * size_t(height) * 4)
            return false;
        bytes.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
    }
    // The hash is computed before put() appends it, so it covers the header and pixels but not
    // itself.
    put(bytes, checksum(bytes, bytes.size()), 8);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const bool written = ec ? false : replaceFileDurably(fileFor(key), bytes, "sprite cache");
    if (ec) spdlog::warn("sprite cache: cannot make {}: {}", folder_.string(), ec.message());
    // The exchange lets one thread alone log this when several fail at once.
    if (!written && !failed_.exchange(true))
        spdlog::warn("sprite cache: keeping no pictures in {} for the rest of this run", folder_.string());
    return written;
}

}  // namespace pb
