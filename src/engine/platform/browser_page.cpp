/*
 * Each call runs a hook on the page's Module if the page defined one; outside Emscripten builds
 * both do nothing.
 */
#include "engine/platform/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pb {

void tellPageFirstFrame() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.pbFirstFrame) Module.pbFirstFrame();
    });
#endif
}

void tellPagePlayerQuit() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.pbPlayerQuit) Module.pbPlayerQuit();
    });
#endif
}

}  // namespace pb
