/*
 * Picks one of two strings by platform and returns a reference to the caller's own string, which
 * must outlive the use of the result.
 */
#include "game/economy/ad_placement.h"

#include "engine/core/world.h"
#include "engine/platform/application.h"

namespace pb {

const std::string& byPlatform(const World& world, const std::string& android, const std::string& iOS) {
    const Application* app = world.service<Application>();
    return app && app->platform() == RuntimePlatform::IPhonePlayer ? iOS : android;
}

}  // namespace pb
