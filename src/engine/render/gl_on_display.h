#pragma once

struct SDL_Window;

namespace pb {

// Whether GL on the window's display could only run on the CPU: an X display that offers neither
// direct rendering extension (DRI2, DRI3) nor the NVIDIA driver's own GLX leaves Mesa nothing but
// its software rasteriser, as on a virtual display or a machine without a graphics card. Where the
// display cannot be asked (another window system, the browser), false: GL is taken to be real.
bool glRunsInSoftware(SDL_Window* window);

}  // namespace pb
