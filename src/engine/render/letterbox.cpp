/*
 * Picks the rectangle of the screen to show the game in.
 */
#include "engine/render/letterbox.h"

#include <cmath>

namespace pb {

ScreenRect landscapeView(Vec2 screen, float aspect) {
    if (screen.x >= screen.y || !(aspect > 0) || !std::isfinite(aspect)) return {0, 0, screen.x, screen.y};
    // 900 x 1600 at 16:9: 506.25 rounds to 506, and y becomes (1600 - 506) / 2 = 547.
    const float height = std::round(screen.x / aspect);
    return {0, std::round((screen.y - height) / 2), screen.x, height};
}

}  // namespace pb
