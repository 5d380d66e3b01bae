#pragma once

#include <memory>

namespace pb {

class CoinSaver;
class GameHost;

// The game's own systems that run beside the scenes for the whole life of a host. Keep the object
// alive while the host runs frames, and let it go before the host.
class GameServices {
public:
    GameServices();
    GameServices(GameServices&&) noexcept;
    GameServices& operator=(GameServices&&) noexcept;
    ~GameServices();

private:
    friend GameServices installGameServices(GameHost& host);
    std::unique_ptr<CoinSaver> coinSaver_;
};

// Installs the game's systems on a host whose saved settings are final for the start (after the
// command line's settings and before the first scene). A host without saved settings gets none.
[[nodiscard]] GameServices installGameServices(GameHost& host);

}  // namespace pb
