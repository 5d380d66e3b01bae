#include "app/frontend.h"

#include "engine/game_host.h"

namespace pb {

Frontend::Frontend(GameHost& h) : host(h), ui(h.world(), input) {}

void Frontend::frame(float realDeltaTime) {
    ui.update();
    host.frame(realDeltaTime);
    input.beginFrame();
}

}  // namespace pb
