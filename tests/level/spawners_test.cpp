// The spawners keep a level populated while its bases stand, each within its own population limit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/level/enemy_spawner.h"
#include "game/level/monster_spawners.h"
#include "level/level_world.h"

namespace pb::test {
namespace {

// Copies are found by this name. It is given no tag, so they do not add to the population that the
// spawners count.
const TaggedTemplate kSpawned{"spawned"};

// Makes a spawner that is ready to work, with one point and one template unless told otherwise.
// The reference lets a test change SpawnRate or the limit before the first frame, which is when
// the first try happens.
template <class S>
S& addSpawner(SpawnerWorld& w, std::vector<Prefab> monsters = {kSpawned.prefab()}, Vec2 at = {2, 3}) {
    S& s = w.world.CreateObject("spawner").AddComponent<S>();
    s.spawnPoints = {Ref<GameObject>(w.addPoint(at))};
    s.monsters = std::move(monsters);
    return s;
}

using AddSpawner = void (*)(SpawnerWorld&);
// Gives every spawner type the same plain signature, so the table below can hold it as a function
// pointer. addSpawner itself does not fit, because it returns S& and default arguments are not
// part of a function's type.
template <class S>
void add(SpawnerWorld& w) {
    addSpawner<S>(w);
}

// One row sets up two groups of tagged objects: those counted against the limit, and those of the
// gate, which must be standing for the spawner to work.
struct FirstTickCase {
    const char* name;
    AddSpawner spawner;
    const char* counted;
    int countedObjects;
    const char* gate;
    int gateObjects;
    bool spawns;
};

class SpawnerFirstTick : public testing::TestWithParam<FirstTickCase> {};

// Both groups are placed before the single frame, because the spawner decides on that very frame.
// The result is one copy or none.
TEST_P(SpawnerFirstTick, SpawnsOnlyUnderItsLimitAndWhileItsGateHolds) {
    const FirstTickCase& c = GetParam();
    SpawnerWorld w;
    w.addTagged(c.counted, c.countedObjects);
    w.addTagged(c.gate, c.gateObjects);
    c.spawner(w);
    w.frame();
    EXPECT_EQ(w.countNamed("spawned"), c.spawns ? 1u : 0u);
}

// The default limit is 7 for each spawner: 6 counted objects leave room for one more, 7 do not.
// Each type counts its own tag, so seven clowns do not hold back MonsterSpawnerControl.
// BossImpSpawner says yes at one to three packs and no at zero; at four it takes no new decision,
// and on a fresh run the standing one is no.
INSTANTIATE_TEST_SUITE_P(
    Spawners, SpawnerFirstTick,
    testing::Values(
        FirstTickCase{"MonsterUnderLimit", add<MonsterSpawnerControl>, "Enemy", 6, "powerPacks", 1, true},
        FirstTickCase{"MonsterAtLimit", add<MonsterSpawnerControl>, "Enemy", 7, "powerPacks", 1, false},
        FirstTickCase{"MonsterNoPowerPack", add<MonsterSpawnerControl>, "Enemy", 0, "powerPacks", 0, false},
        FirstTickCase{"MonsterIgnoresClowns", add<MonsterSpawnerControl>, "Clown", 7, "powerPacks", 1, true},
        FirstTickCase{"ClownUnderLimit", add<clownSpawner>, "Clown", 6, "powerPacks", 1, true},
        FirstTickCase{"ClownAtLimit", add<clownSpawner>, "Clown", 7, "powerPacks", 1, false},
        FirstTickCase{"ClownNoPowerPack", add<clownSpawner>, "Clown", 0, "powerPacks", 0, false},
        FirstTickCase{"HealthUnderLimit", add<healthCspawner>, "HC", 6, "powerPacks", 1, true},
        FirstTickCase{"HealthAtLimit", add<healthCspawner>, "HC", 7, "powerPacks", 1, false},
        FirstTickCase{"HealthNoPowerPack", add<healthCspawner>, "HC", 0, "powerPacks", 0, false},
        FirstTickCase{"FinalUnderLimit", add<FinalBossimpSpawner>, "Enemy", 6, "tt", 1, true},
        FirstTickCase{"FinalAtLimit", add<FinalBossimpSpawner>, "Enemy", 7, "tt", 1, false},
        FirstTickCase{"FinalNoTt", add<FinalBossimpSpawner>, "Enemy", 0, "tt", 0, false},
        FirstTickCase{"FinalIgnoresPowerPacks", add<FinalBossimpSpawner>, "Enemy", 0, "powerPacks", 3, false},
        FirstTickCase{"BossThreePacks", add<BossImpSpawner>, "bigImp", 6, "powerPacks", 3, true},
        FirstTickCase{"BossTwoPacks", add<BossImpSpawner>, "bigImp", 0, "powerPacks", 2, true},
        FirstTickCase{"BossOnePack", add<BossImpSpawner>, "bigImp", 0, "powerPacks", 1, true},
        FirstTickCase{"BossFourPacksFreshRun", add<BossImpSpawner>, "bigImp", 0, "powerPacks", 4, false},
        FirstTickCase{"BossNoPack", add<BossImpSpawner>, "bigImp", 0, "powerPacks", 0, false},
        FirstTickCase{"BossAtLimit", add<BossImpSpawner>, "bigImp", 7, "powerPacks", 2, false}),
    [](const testing::TestParamInfo<FirstTickCase>& info) { return std::string(info.param.name); });

TEST(Spawners, TryAtOnceOnTheFirstFrameThenEverySpawnRate) {
    SpawnerWorld w;
    w.addTagged("powerPacks", 1);
    addSpawner<MonsterSpawnerControl>(w).SpawnRate = 0.5f;
    // The first try falls at t = 0.25 and sets the schedule 0.25, 0.75, 1.25. Steps of 0.25 are
    // exact in binary, so no rounding can push a try into the next frame.
    w.frame(0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 1u);
    w.frames(3, 0.25f);  // t = 1.0: the try at 0.75
    EXPECT_EQ(w.countNamed("spawned"), 2u);
    w.frame(0.25f);  // t = 1.25
    EXPECT_EQ(w.countNamed("spawned"), 3u);
}

TEST(Spawners, PutARandomTemplateStraightOnARandomPoint) {
    SpawnerWorld w;
    w.addTagged("powerPacks", 1);
    const TaggedTemplate a{"a"}, b{"b"};
    auto& spawner = addSpawner<clownSpawner>(w, {a.prefab(), b.prefab()}, {-4, 1});
    spawner.spawnPoints.push_back(Ref<GameObject>(w.addPoint({5, -2})));
    // The rate equals the frame length, so forty frames make forty tries. The copies carry no
    // "Clown" tag and the limit never stops them.
    spawner.SpawnRate = 0.25f;
    w.frames(40, 0.25f);

    std::set<std::pair<float, float>> places;
    for (const auto& o : w.world.objects()) {
        if (o->name() != "a" && o->name() != "b") continue;
        places.insert({o->position().x, o->position().y});
        EXPECT_EQ(o->rotation(), 0);
    }
    EXPECT_EQ(w.countNamed("a") + w.countNamed("b"), 40u);
    EXPECT_GT(w.countNamed("a"), 0u);
    EXPECT_GT(w.countNamed("b"), 0u);
    // The set must hold exactly the two points: a copy placed with any offset would add a third
    // entry, and a point never chosen would leave one out.
    EXPECT_EQ(places, (std::set<std::pair<float, float>>{{-4, 1}, {5, -2}}));
}

TEST(Spawners, CapTheLivePopulationWhoeverMadeItAndResumeWhenOneGoes) {
    SpawnerWorld w;
    w.addTagged("powerPacks", 1);
    std::vector<GameObject*> placed = w.addTagged("Enemy", 2);
    const TaggedTemplate imp{"spawned", "Enemy"};
    auto& spawner = addSpawner<MonsterSpawnerControl>(w, {imp.prefab()});
    spawner.maximumCharacters = 3;
    spawner.SpawnRate = 0.25f;
    w.frames(10, 0.25f);
    // Two placed enemies and one spawned copy make three, the limit, so the other nine tries are
    // refused. The copies count because their template has the "Enemy" tag.
    EXPECT_EQ(w.countNamed("spawned"), 1u);

    w.world.Destroy(placed[0]);
    w.frame(0.25f);  // removed at the end of this frame
    // Now only two enemies are counted and one more is let in. That makes three again, so the four
    // frames further down add nothing.
    w.frame(0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 2u);
    w.frames(4, 0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 2u);
}

TEST(Spawners, TheLastPowerPackStopsAllButTheFinalSpawnerAtTheirNextTick) {
    SpawnerWorld w;
    GameObject* pack = w.addTagged("powerPacks", 1)[0];
    w.addTagged("tt", 1);
    const TaggedTemplate monster{"m"}, clown{"c"}, health{"h"}, boss{"b"}, final{"f"};
    addSpawner<MonsterSpawnerControl>(w, {monster.prefab()});
    addSpawner<clownSpawner>(w, {clown.prefab()});
    addSpawner<healthCspawner>(w, {health.prefab()});
    addSpawner<BossImpSpawner>(w, {boss.prefab()});
    addSpawner<FinalBossimpSpawner>(w, {final.prefab()});
    w.frame(0.25f);
    for (const char* name : {"m", "c", "h", "b", "f"}) EXPECT_EQ(w.countNamed(name), 1u) << name;

    // The pack is swept at the end of the next frame, at t = 0.5, well before the second tick
    // looks for it.
    w.world.Destroy(pack);
    w.frames(4, 0.25f);  // the second tick, at t = 1.25
    // The boss spawner had its permission from the first tick, yet zero packs still stop it.
    for (const char* name : {"m", "c", "h", "b"}) EXPECT_EQ(w.countNamed(name), 1u) << name;
    // The final spawner is gated by "tt", which still stands, so it goes on.
    EXPECT_EQ(w.countNamed("f"), 2u);
}

// The boss decision lives in a static and so outlives the world that took it. The inner block ends
// the first world before the second begins, as a change of level would.
TEST(Spawners, TheBossDecisionOfAnEarlierLevelStandsWhileALevelHasMoreThanThreePacks) {
    {
        SpawnerWorld earlier;
        earlier.addTagged("powerPacks", 2);
        addSpawner<BossImpSpawner>(earlier);
        earlier.frame();
    }
    // Kept leaves the statics as the earlier world left them. With five packs no new decision is
    // taken, so the yes from two packs still holds; the same spawner on a fresh run would stay
    // idle.
    SpawnerWorld next(SpawnerWorld::Statics::Kept);
    next.addTagged("powerPacks", 5);
    addSpawner<BossImpSpawner>(next);
    next.frame();
    EXPECT_EQ(next.countNamed("spawned"), 1u);

    resetGameStatics();
    EXPECT_FALSE(BossImpSpawner::spawnAllowed);
}

TEST(Spawners, ASpawnerWithoutPointsOrTemplatesSkipsItsTicksAndKeepsItsSchedule) {
    SpawnerWorld w;
    w.addTagged("powerPacks", 1);
    auto& spawner = w.world.CreateObject("spawner").AddComponent<MonsterSpawnerControl>();
    spawner.SpawnRate = 0.25f;
    spawner.monsters = {kSpawned.prefab()};
    // With the rate equal to the frame length each frame is a try: two with templates but no
    // point, then two with a point but no templates.
    w.frames(2, 0.25f);
    spawner.spawnPoints = {Ref<GameObject>(w.addPoint({1, 1}))};
    spawner.monsters.clear();
    w.frames(2, 0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 0u);

    spawner.monsters = {kSpawned.prefab()};
    // The very next frame spawns, which shows that the skipped tries did not end or delay the
    // schedule.
    w.frame(0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 1u);
}

TEST(Spawners, StandStillWhileTheGameIsPaused) {
    SpawnerWorld w;
    w.addTagged("powerPacks", 1);
    addSpawner<MonsterSpawnerControl>(w);
    w.frame(0.25f);
    w.world.time().timeScale = 0;
    // Twenty frames of 0.25 would be five seconds, enough for several spawns, but game time stands
    // at 0.25.
    w.frames(20, 0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 1u);
    w.world.time().timeScale = 1;
    // Four running frames bring game time to 1.25, one second after the first spawn. The pause
    // neither used up the wait nor started it again.
    w.frames(4, 0.25f);
    EXPECT_EQ(w.countNamed("spawned"), 2u);
}

TEST(EnemySpawner, PlacesAnImpInTheBottomLeftStripEveryThreeSecondsWithoutLimit) {
    SpawnerWorld w;
    w.addTagged("Enemy", 50);  // no limit and no power packs needed
    const TaggedTemplate imp{"imp", "Enemy"};
    auto& spawner = w.world.CreateObject("spawner").AddComponent<EnemySpawner>();
    // The template goes in through the type registry, so both names must match the ones under
    // which the type and its field are registered.
    TypeRegistry::instance().find("EnemySpawner")->findField("imp")->set(spawner, FieldValue{imp.prefab()});
    w.frame(0.25f);
    EXPECT_EQ(w.countNamed("imp"), 1u);
    w.frames(11, 0.25f);  // t = 3.0
    EXPECT_EQ(w.countNamed("imp"), 1u);
    w.frame(0.25f);
    EXPECT_EQ(w.countNamed("imp"), 2u);
    // 108 frames add 27 seconds. Spawns at 0.25, 3.25 and so on up to 30.25 make eleven.
    w.frames(108, 0.25f);  // t = 30.25
    EXPECT_EQ(w.countNamed("imp"), 11u);

    std::set<float> xs;
    for (const auto& o : w.world.objects()) {
        if (o->name() != "imp") continue;
        EXPECT_GE(o->position().x, -11);
        EXPECT_LE(o->position().x, -10);
        EXPECT_EQ(o->position().y, -8);
        EXPECT_EQ(o->rotation(), 0);
        xs.insert(o->position().x);
    }
    // More than one x shows that the place within the strip is chosen anew for the imps, not once
    // for the spawner.
    EXPECT_GT(xs.size(), 1u);
}

}  // namespace
}  // namespace pb::test
