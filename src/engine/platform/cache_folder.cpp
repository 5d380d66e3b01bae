#include "engine/platform/cache_folder.h"

#include <cstdlib>

namespace pb {

std::filesystem::path defaultCacheFolder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    // A relative path would put the cache wherever the game happens to be started from.
    auto absolute = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value == '/' ? std::filesystem::path(value) : std::filesystem::path{};
    };
    if (auto xdg = absolute("XDG_CACHE_HOME"); !xdg.empty()) return xdg / "packbreaker";
    if (auto home = absolute("HOME"); !home.empty()) return home / ".cache" / "packbreaker";
    return {};
#endif
}

}  // namespace pb
