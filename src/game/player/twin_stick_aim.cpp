#include "game/player/twin_stick_aim.h"

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/render/render_pass.h"
#include "engine/ui/joystick.h"

namespace pb {

namespace {
// A pointer this near the character (in pixels) points nowhere in particular.
constexpr float kMouseDeadZone = 12;
}  // namespace

std::optional<Vec2> twinStickAim(const World& world, Vec2 character, const Joystick* aimStick) {
    if (aimStick && aimStick->gameObject().activeInHierarchy()) {
        const Vec2 stick = aimStick->Direction();
        if (stick.length() > 0) return stick.normalized();
    }
    const InputState* input = world.service<InputState>();
    const std::optional<Vec2> mouse = input ? input->mousePosition() : std::nullopt;
    if (!mouse) return std::nullopt;
    const Vec2 at = worldToScreen(cameraViewOf(world), character, input->screenSize());
    // The screen's y runs down.
    const Vec2 towards{mouse->x - at.x, at.y - mouse->y};
    if (towards.length() < kMouseDeadZone) return std::nullopt;
    return towards.normalized();
}

}  // namespace pb
