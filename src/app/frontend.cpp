#include "app/frontend.h"

#include "engine/game_host.h"
#include "engine/render/virtual_camera.h"

namespace pb {

Frontend::Frontend(GameHost& h) : host(h), ui(h.world(), input) {}

void Frontend::frame(float realDeltaTime) {
    ui.update();
    host.frame(realDeltaTime);
    // After the frame's movement, so the view never lags a frame behind what it follows.
    World& world = host.world();
    for (VirtualCamera* camera : world.FindObjectsOfType<VirtualCamera>()) camera->followTarget(world.time().deltaTime);
    input.beginFrame();
}

}  // namespace pb
