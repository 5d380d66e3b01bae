#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pb {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, Other };

// Application services for the game: quitting, opening a link, which platform it runs on.
// A World service: `world.service<Application>()`.
class Application {
public:
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a web link in the user's browser through SDL (never a shell); only http(s) links. Every
    // link asked for is recorded; a local service (headless runs, tests) records without opening.
    bool OpenURL(std::string_view url);
    void setOpensLinks(bool opens) { opensLinks_ = opens; }
    const std::vector<std::string>& requestedURLs() const { return requestedURLs_; }

    // The platform the build targets (the PB_PLATFORM build setting, or the compiler's target).
    static RuntimePlatform builtPlatform();
    // What the game is told it runs on: the built platform, unless a test says otherwise.
    RuntimePlatform platform() const { return platform_; }
    void setPlatform(RuntimePlatform platform) { platform_ = platform; }

private:
    RuntimePlatform platform_ = builtPlatform();
    bool quitRequested_ = false;
    bool opensLinks_ = false;
    std::vector<std::string> requestedURLs_;
};

}  // namespace pb
