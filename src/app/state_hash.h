#pragma once

#include <cstdint>
#include <vector>

#include "engine/host/frontend.h"

namespace pb {

class GameHost;

// The whole game as one number, so that two runs can be told equal or apart: the world's objects,
// transforms, component fields (the health among them), random state and game time, with the bodies'
// velocities, the frame, the coin balance and the saved settings.
uint64_t gameStateHash(GameHost& host);

struct FrameHash {
    uint64_t frame = 0;
    uint64_t hash = 0;
};

// Takes the state hash every N frames, so a divergence between two runs can be found by bisection.
class StateHashSampler final : public FrameObserver {
public:
    StateHashSampler(GameHost& host, uint64_t every) : host_(host), every_(every) {}

    void frameEnded(const World& world) override;
    const std::vector<FrameHash>& hashes() const { return hashes_; }

private:
    GameHost& host_;
    uint64_t every_;
    std::vector<FrameHash> hashes_;
};

}  // namespace pb
