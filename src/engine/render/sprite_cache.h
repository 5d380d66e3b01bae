#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/sprite_rasteriser.h"

namespace pb {

// The pictures of recipes kept on disk between runs, one file per recipe named by its hash
// (spriteRecipeHash). The files are outside input: one that is short, long, damaged, of another
// recipe or of another program reads as missing, and is written anew.
class SpriteCache {
public:
    // An empty folder keeps nothing: every read misses and writes do nothing.
    explicit SpriteCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The `frames` pictures of `width` x `height` pixels kept for `key`; none unless the file holds
    // exactly that.
    std::optional<std::vector<RgbaImage>> read(uint64_t key, int width, int height, int frames) const;
    // Keeps the pictures for `key`, replacing the file atomically; false (logged) when it cannot.
    // After one write has failed none is tried again: a full disk or a folder the user cannot write
    // would only fill the log.
    bool write(uint64_t key, const std::vector<RgbaImage>& images) const;

    std::filesystem::path fileFor(uint64_t key) const;
    bool enabled() const { return !folder_.empty(); }

private:
    std::filesystem::path folder_;
    mutable std::atomic<bool> failed_ = false;
};

}  // namespace pb
