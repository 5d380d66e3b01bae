/*
 * Picks the game id for the running platform and starts the advertising service with it, passing
 * this component as the listener whose two reports are logged.
 */
#include "game/economy/sdk.h"

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/economy/ad_placement.h"

namespace pb {

void sdk::describe(TypeBuilder<sdk>& t) {
    t.field("_androidGameId", &sdk::_androidGameId)
        .field("_iOsGameId", &sdk::_iOsGameId)
        .field("_testMode", &sdk::_testMode)
        .field("_enablePerPlacementMode", &sdk::_enablePerPlacementMode)
        .field("_gameId", &sdk::_gameId)
        .operation("InitializeAds", &sdk::InitializeAds);
}

void sdk::InitializeAds() {
    // Chosen on each call, before the service is given it, so running the InitializeAds operation
    // again also picks the id again. Without the service, only the id is set.
    _gameId = byPlatform(world(), _androidGameId, _iOsGameId);
    if (Advertising* ads = world().service<Advertising>())
        ads->Initialize(_gameId, _testMode, _enablePerPlacementMode, *this);
}

void sdk::OnInitializationComplete() {
    spdlog::info("Advertising initialization complete.");
}

void sdk::OnInitializationFailed(const std::string& error, const std::string& message) {
    spdlog::info("Advertising Initialization Failed: {} - {}", error, message);
}

}  // namespace pb
