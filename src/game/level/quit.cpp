/*
 * Registers a quit operation and forwards it to the platform service, doing nothing when there is
 * none.
 */
#include "game/level/quit.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"

namespace pb {

void Quit::describe(TypeBuilder<Quit>& t) {
    t.operation("Quitnow", &Quit::Quitnow);
}

void Quit::Quitnow() {
    if (Application* application = world().service<Application>()) application->Quit();
}

}  // namespace pb
