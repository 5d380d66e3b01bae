// The endless arena's waves grow without end, one enemy always stands, and the best run is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/settings_store.h"
#include "game/level/endless_arena.h"
#include "game/player/bar.h"
#include "level/level_world.h"

namespace pb::test {
namespace {

const TaggedTemplate kFirst{"first", "Enemy"};
const TaggedTemplate kSecond{"second", "Enemy"};

struct Arena : SpawnerWorld {
    Arena() {
        world.provide<SettingsStore>(&store);
        player = &world.CreateObject("player").AddComponent<bar>();
        arena = &world.CreateObject("waves").AddComponent<endlessArena>();
        arena->spawnPoints = {Ref<GameObject>(addPoint({10, 0})), Ref<GameObject>(addPoint({-10, 0}))};
        arena->kinds = {kFirst.prefab(), kSecond.prefab()};
        arena->firstWave = 4;
        arena->waveGrowth = 2;
        arena->waveGap = 2;
        arena->firstSpawnGap = 0.2f;
        arena->spawnGapShrink = 0.5f;
        arena->newKindEvery = 1;
    }
    ~Arena() { world.clear(); }
    size_t standing() const { return countNamed("first") + countNamed("second"); }
    void killAll() {
        for (GameObject* o : world.FindGameObjectsWithTag("Enemy")) world.Destroy(o);
    }

    SettingsStore store{std::filesystem::path(testing::TempDir()) / "endless-arena"};  // never saved
    bar* player = nullptr;
    endlessArena* arena = nullptr;
};

TEST(EndlessArena, EachWaveIsLargerFasterAndOfMoreKinds) {
    Arena a;
    a.frames(19);  // 1.9 s: the first wave, all of the first kind, besides the one standing from the start
    EXPECT_EQ(a.standing(), 5u);
    EXPECT_EQ(a.countNamed("second"), 0u);
    a.frames(10);  // the second wave: 8 more, one every 0.1 s, of either kind
    EXPECT_EQ(a.arena->wave(), 1);
    EXPECT_EQ(a.standing(), 13u);
    a.arena->mostAlive = 15;
    a.frames(20);  // the third wave's 16 are held back at 15 standing
    EXPECT_EQ(a.standing(), 15u);
}

TEST(EndlessArena, OneAlwaysStandsAndTheFallenAreCounted) {
    Arena a;
    a.frames(15);
    a.killAll();
    a.frame();
    EXPECT_EQ(a.standing(), 1u) << "the arena must never be left empty, or it is won";
    a.frame();  // the dead were swept at the end of the frame before
    EXPECT_EQ(a.arena->kills(), 5);
}

TEST(EndlessArena, TheBestTimeAndKillsAreKeptWhenThePlayerFalls) {
    {
        Arena a;
        a.frames(19);
        a.killAll();
        a.frames(10);
        a.player->currentHealth = 0;
        a.frames(10);
        EXPECT_NEAR(a.arena->survived(), 2.9f, 1e-3);
        EXPECT_NEAR(a.store.GetFloat(endlessArena::kBestTimeKey), 2.9f, 1e-3);
        EXPECT_EQ(a.store.GetInt(endlessArena::kBestKillsKey), 5);
        EXPECT_EQ(endlessArena::bestLine(a.store), "Best 0:02  \u00b7  5 kills");
        a.store.SetInt(endlessArena::kBestKillsKey, 50);
        a.arena->gameObject().SetActive(false);
        a.world.Destroy(&a.arena->gameObject());
        a.frame();
        EXPECT_EQ(a.store.GetInt(endlessArena::kBestKillsKey), 50) << "a worse run lowers no best";
    }
    SettingsStore fresh{std::filesystem::path(testing::TempDir()) / "endless-arena-fresh"};
    EXPECT_EQ(endlessArena::bestLine(fresh), "");
}

}  // namespace
}  // namespace pb::test
