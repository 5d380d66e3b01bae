#pragma once

#include <memory>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/game_types.h"
#include "game/pilot/pilot.h"

namespace pb::bench {

constexpr float kFrame = 1.0f / 60;

inline int livingEnemies(const World& world) {
    int n = 0;
    for (const char* tag : {"Enemy", "Clown", "bigImp", "bossImp"}) n += int(world.CountWithTag(tag));
    return n;
}

// The game's types and statics as a fresh program has them, before the host reads any content.
struct FreshStatics {
    FreshStatics() {
        Log::init({}, false);
        registerGameTypes(PB_SOURCE_DIR "/content");
        resetGameStatics();
    }
    ~FreshStatics() { resetGameStatics(); }
};

// A level, headless, with the statics of a fresh program around it and the pilot at hand.
struct LevelRun : FreshStatics {
    LevelRun() = default;
    ~LevelRun() { host.shutdown(); }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // `buildIndex` is the level's place in the build list; the first level is 1.
    bool loaded(int buildIndex = 1) { return host.ok() && host.scenes().loadFirst(buildIndex).empty(); }

    GameHost host{{PB_SOURCE_DIR "/content", 7, {}}, std::make_unique<HeadlessAudio>("")};
    Frontend frontend{host};
    Pilot pilot{7};
};

}  // namespace pb::bench
