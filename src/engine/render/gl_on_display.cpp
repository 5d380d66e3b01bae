/*
 * Judges from the X server's extensions whether GL has only the CPU to run on; where it cannot
 * ask, it answers false.
 */
#include "engine/render/gl_on_display.h"

#include <SDL.h>

#include <initializer_list>

#if PB_ASK_X_DISPLAY
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace pb {

bool glRunsInSoftware([[maybe_unused]] SDL_Window* window) {
#if PB_ASK_X_DISPLAY && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version from info to know the struct's layout, so it must be filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (!display) return false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) return false;
    }
    return true;
#else
    return false;
#endif
}

}  // namespace pb
