#pragma once

#include "engine/core/world.h"

namespace pb {

class SettingsStore;

// Keeps the saved "coins" equal to the coin balance in every scene, whether or not an ally shop is
// there to save it: at the end of each frame in which the balance changed, it is stored. Coins paid
// in a scene without a shop therefore reach the disk at the next checkpoint (scene change, pause,
// quit, delayed write), and the next shop to start loads them instead of an older value.
//
// Made when the game starts, once the command line's settings are in the store, it first takes the
// balance from "coins": the fresh process's 0 must never overwrite a saved balance.
class CoinSaver final : private WorldSystem {
public:
    CoinSaver(World& world, SettingsStore& store);
    ~CoinSaver() override;
    CoinSaver(const CoinSaver&) = delete;
    CoinSaver& operator=(const CoinSaver&) = delete;

private:
    void endOfFrame() override;

    World& world_;
    SettingsStore& store_;
    float stored_;  // the balance as last stored or loaded
};

}  // namespace pb
