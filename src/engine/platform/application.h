#pragma once

#include <string>
#include <string_view>

namespace pb {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, Other };

// Application services for the game: quitting, opening a link, which platform it runs on.
// A World service: `world.service<Application>()`.
class Application {
public:
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a web link in the user's browser through SDL (never a shell); only http(s) links.
    bool OpenURL(std::string_view url);

    static RuntimePlatform platform();

private:
    bool quitRequested_ = false;
};

}  // namespace pb
