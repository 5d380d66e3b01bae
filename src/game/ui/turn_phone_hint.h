#pragma once

#include "engine/render/renderer.h"

namespace pb {

// Held upright, a phone shows the game as a landscape band across its middle; the margins above and
// below ask the player to turn it, in words and with a picture of the phone turning.
void drawTurnPhoneHint(Renderer& renderer, const ScreenRect& output, const ScreenRect& view);

}  // namespace pb
