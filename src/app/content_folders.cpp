/*
 * Finds the content and sound folders through one shared search that ends at a path fixed at
 * compile time.
 */
#include "app/content_folders.h"

#include <SDL.h>

#include "app/options.h"

namespace pb {

namespace {

std::filesystem::path findFolder(const std::filesystem::path& given, const char* besideExecutable,
                                 const char* fromBuild) {
    // Returned unchecked, so a mistyped folder is not silently replaced by another.
    if (!given.empty()) return given;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / besideExecutable;
        // SDL allocates this string for the caller, who must free it.
        SDL_free(base);
        if (std::filesystem::is_directory(beside)) return beside;
    }
    return fromBuild;
}

}  // namespace

std::filesystem::path contentFolder(const Options& options) {
    return findFolder(options.contentDir, "content", PB_CONTENT_DIR);
}

std::filesystem::path soundFolder(const Options& options) {
    return findFolder(options.soundDir, "sounds", PB_SOUND_DIR);
}

}  // namespace pb
