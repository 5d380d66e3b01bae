#pragma once

#include <memory>
#include <optional>

#include "engine/platform/service_outcome.h"

namespace pb {

class CoinSaver;
class GameHost;
class LocalAdvertising;
class LocalStore;

// Who answers the adverts and purchase sheets; unset, the saved settings "ads" and "store" decide,
// and without those the player does.
struct ServiceChoices {
    std::optional<AdvertOutcome> adverts;
    std::optional<PurchaseOutcome> purchases;
};

// The game's own systems that run beside the scenes for the whole life of a host: the coin saver and
// the local advertising and store services. Keep the object alive while the host runs frames, and let
// it go before the host.
class GameServices {
public:
    GameServices();
    GameServices(GameServices&&) noexcept;
    GameServices& operator=(GameServices&&) noexcept;
    ~GameServices();

    LocalAdvertising* advertising() const { return advertising_.get(); }
    LocalStore* store() const { return store_.get(); }

private:
    friend GameServices installGameServices(GameHost& host, const ServiceChoices& choices);
    std::unique_ptr<CoinSaver> coinSaver_;
    std::unique_ptr<LocalAdvertising> advertising_;
    std::unique_ptr<LocalStore> store_;
};

// Installs the game's systems on a host whose saved settings are final for the start (after the
// command line's settings and before the first scene). A host without saved settings gets no coin
// saver, and a store that keeps its pending purchases in memory.
[[nodiscard]] GameServices installGameServices(GameHost& host, const ServiceChoices& choices = {});

}  // namespace pb
