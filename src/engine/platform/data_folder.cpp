/*
 * Finds the folder for saved data through SDL, falling back to the working directory with a
 * warning.
 */
#include "engine/platform/data_folder.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace pb {

std::filesystem::path defaultDataFolder() {
    char* path = SDL_GetPrefPath("Packbreaker", "packbreaker");
    if (!path) {
        spdlog::warn("no per-user data folder ({}); saving next to the game", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(path);
    // SDL allocated the string and the caller must free it; `folder` has its own copy by now.
    SDL_free(path);
    return folder;
}

}  // namespace pb
