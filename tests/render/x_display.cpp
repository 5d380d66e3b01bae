/*
 * Finds or starts an X server, points SDL at it through DISPLAY and SDL_VIDEODRIVER, and undoes it
 * all on destruction. XDisplay::open stores the old environment before changing it and returns a
 * reason at the first step that fails; whatever was begun by then is left to the destructor, so a
 * failed open needs no cleanup by the caller.
 */
#include "render/x_display.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace pb::test {

namespace {

// Needed because execl takes a path and does not search PATH. Empty PATH entries are skipped; an
// empty result means not found.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

std::string XDisplay::open() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0)
        return std::string("SDL_VIDEODRIVER=") + driver + " has no window pixels to read back";
    const char* display = std::getenv("DISPLAY");
    changedEnvironment_ = true;
    // The flags tell an unset variable from an empty one. The values are copied because a later
    // setenv may invalidate getenv's pointers.
    hadDriver_ = driver != nullptr;
    oldDriver_ = driver ? driver : "";
    hadDisplay_ = display != nullptr;
    oldDisplay_ = display ? display : "";

    if (!display || !*display) {
        const std::string xvfb = findOnPath("Xvfb");
        if (xvfb.empty()) return "no DISPLAY and no Xvfb";
        int fds[2];
        if (pipe(fds) != 0) return "cannot make a pipe for Xvfb";
        server_ = fork();
        if (server_ == 0) {
            // A test that crashes takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Without this the parent would hold the write end open itself, and an Xvfb that dies
        // early would cost the full 10 second wait instead of an immediate end of file.
        close(fds[1]);
        // Xvfb picks a free display number and writes it once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (server_ < 0 || number.empty()) return "Xvfb did not start";
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no X video: ") + SDL_GetError();
    // Set before the driver check, so that SDL_QuitSubSystem balances the init even when open
    // fails there.
    videoStarted_ = true;
    // Video started earlier in this process keeps the driver it had.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
        return std::string("SDL video already runs on ") + SDL_GetCurrentVideoDriver();
    return {};
}

void XDisplay::restore(const char* name, const std::string& value, bool had) {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

XDisplay::~XDisplay() {
    // SDL lets go of the display before its server is stopped; waitpid then reaps the child.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    if (!changedEnvironment_) return;
    restore("DISPLAY", oldDisplay_, hadDisplay_);
    restore("SDL_VIDEODRIVER", oldDriver_, hadDriver_);
}

}  // namespace pb::test
