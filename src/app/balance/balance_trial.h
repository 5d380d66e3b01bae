#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pb {

// How one level went for one seed.
struct LevelOutcome {
    int buildIndex = 0;
    std::string scene;
    std::string kind;      // "power-pack", "wave" or "boss"
    bool won = false;      // on the first try
    double seconds = 0;    // until the win, the loss or the time limit
    float healthLeft = 0;  // the player's health at the end, as a share of the full bar
    float coinsEarned = 0;
    int alliesBought = 0;
};

// How long a player who never touches the controls lasts in a level.
struct IdleOutcome {
    int buildIndex = 0;
    bool lost = false;
    double seconds = 0;
};

struct SeedOutcome {
    uint64_t seed = 0;
    std::vector<LevelOutcome> pilot;
    std::vector<IdleOutcome> idle;
};

struct TrialSetup {
    std::filesystem::path content;
    std::filesystem::path dataFolder;  // a fresh folder of the trial's own
    std::vector<int> levels;           // build indices, played in this order
    uint64_t seed = 1;
    double secondsPerTry = 900;
};

// Plays the levels with the pilot as one player would over one installation: coins, guns and
// unlocked levels carry from level to level, and a lost level is tried again (up to three times,
// only the first try counting) before it moves on. Then an idle player starts each level afresh.
SeedOutcome playTrial(const TrialSetup& setup);

}  // namespace pb
