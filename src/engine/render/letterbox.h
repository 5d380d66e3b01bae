#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

// The shape the game is made for, width over height: its canvases' reference, a landscape phone.
inline constexpr float kLandscapeAspect = 16.0f / 9.0f;

// Where the game is shown on a screen: all of a landscape one, and on a portrait one a band of the
// landscape shape across its middle, as wide as the screen, so a phone held upright still shows the
// whole game rather than a sliver of a squeezed one.
ScreenRect landscapeView(Vec2 screen, float aspect = kLandscapeAspect);

}  // namespace pb
