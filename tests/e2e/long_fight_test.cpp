// The pilot against power packs that cannot be destroyed: the spawners never stop, and what the run
// keeps must not grow with it. The hour-long version, with its memory, is bench/long_fight_bench.cpp;
// the sanitizer build runs this one with leak detection.
#include <gtest/gtest.h>

#include <limits>

#include "game/combat/enemy_receivers.h"
#include "game/pilot/pilot.h"
#include "support/level_session.h"

namespace pb {
namespace {

using LongFight = test::LevelSession;

TEST_F(LongFight, AFightThatCannotEndKeepsABoundedRecord) {
    startLevel(1);
    Pilot pilot(7);
    frontend.driver = &pilot;
    frames(1);
    for (GameObject* pack : world.FindGameObjectsWithTag("powerPacks"))
        if (auto* damage = pack->GetComponent<SpawnPointDamage>())
            damage->health = std::numeric_limits<int>::max();
    const auto& audio = static_cast<const HeadlessAudio&>(host.audio());
    size_t mostObjects = 0;
    for (int second = 0; second < 120; ++second) {
        frames(60);
        mostObjects = std::max(mostObjects, world.objectCount());
    }
    EXPECT_GT(world.CountWithTag("powerPacks"), 0u) << "the fight is still on";
    EXPECT_GT(audio.countOf("impact") + audio.countOf("Laser1"), 0u) << "the pilot fought";
    EXPECT_LE(audio.plays().size(), HeadlessAudio::kKeptPlays);
    EXPECT_LT(mostObjects, World::kMaxLiveObjects);
}

}  // namespace
}  // namespace pb
