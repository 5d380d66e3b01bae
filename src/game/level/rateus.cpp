/*
 * Registers an operation that hands the build's store link to the platform service to open, and
 * does nothing without that service.
 */
#include "game/level/rateus.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"

namespace pb {

void rateus::describe(TypeBuilder<rateus>& t) {
    t.operation("Rate", &rateus::Rate);
}

std::string_view rateus::storeLink() {
    return PB_STORE_LINK;
}

void rateus::Rate() {
    if (Application* application = world().service<Application>()) application->OpenURL(storeLink());
}

}  // namespace pb
