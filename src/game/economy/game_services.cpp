#include "game/economy/game_services.h"

#include "engine/game_host.h"
#include "game/economy/coin_saver.h"

namespace pb {

GameServices::GameServices() = default;
GameServices::GameServices(GameServices&&) noexcept = default;
GameServices& GameServices::operator=(GameServices&&) noexcept = default;
GameServices::~GameServices() = default;

GameServices installGameServices(GameHost& host) {
    GameServices services;
    if (SettingsStore* store = host.settings())
        services.coinSaver_ = std::make_unique<CoinSaver>(host.world(), *store);
    return services;
}

}  // namespace pb
