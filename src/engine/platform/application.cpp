/*
 * Opens web links through SDL and works out which platform the program was built for. OpenURL
 * checks the scheme, records the link and only then opens it, if opening is switched on.
 */
#include "engine/platform/application.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace pb {

// A refused link is not recorded. With opening switched off an accepted link counts as a success,
// so false means a refused scheme or a failure in SDL.
bool Application::OpenURL(std::string_view url) {
    // Only web links: a link from content must not be able to start a local program.
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        spdlog::error("not opening '{}': only http and https links are opened", url);
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    std::string link(url);
    requestedURLs_.push_back(link);
    if (!opensLinks_) return true;
    if (SDL_OpenURL(link.c_str()) != 0) {
        spdlog::warn("could not open {}: {}", link, SDL_GetError());
        return false;
    }
    return true;
}

// The build setting is asked first, so it overrides the compiler's target. Android is tested
// before Linux because its compilers define __linux__ too.
RuntimePlatform Application::builtPlatform() {
#if defined(PB_PLATFORM_ANDROID)
    return RuntimePlatform::Android;
#elif defined(PB_PLATFORM_IOS)
    return RuntimePlatform::IPhonePlayer;
#elif defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__linux__)
    return RuntimePlatform::LinuxPlayer;
#else
    return RuntimePlatform::Other;
#endif
}

}  // namespace pb
