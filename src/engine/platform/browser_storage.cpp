/*
 * Calls the page's pbKeepSaved hook in an Emscripten build, if the page has set one, and does
 * nothing elsewhere.
 */
#include "engine/platform/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pb {

void keepInBrowserStorage() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.pbKeepSaved) Module.pbKeepSaved();
    });
#endif
}

}  // namespace pb
