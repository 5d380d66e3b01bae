// A wave level releases its waves one after the other and is won when the last one is cleared.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "engine/ui/text.h"
#include "game/level/wave_sawner.h"
#include "level/level_world.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

// The first three kinds share the tag that holds a wave open and differ by name, so a count by
// name tells which wave released them. kStray has no tag and is not seen as an enemy.
const TaggedTemplate kZero{"zero", "Enemy"};
const TaggedTemplate kFoe{"foe", "Enemy"};
const TaggedTemplate kOther{"other", "Enemy"};
const TaggedTemplate kStray{"stray"};

// Makes a wave with a single kind to choose from, so what it releases is known in advance.
wave makeWave(const TaggedTemplate& kind, int count, float interval = 0.5f) {
    wave w;
    w.noofEnemies = count;
    w.typeOfEnemies = {kind.prefab()};
    w.spawnInterval = interval;
    return w;
}

// A level with one waveSawner, its two spawn points, the panel and the label. Everything is wired
// before the first frame. The first wave handed in sits at element 0, which is not played, so the
// tests put a filler there.
struct WaveLevel : SpawnerWorld {
    explicit WaveLevel(std::vector<wave> waves) {
        panel = &world.CreateObject("levelWon");
        label = &world.CreateObject("waveLabel").AddComponent<Text>();
        waveSawner& s = world.CreateObject("waves").AddComponent<waveSawner>();
        s.waves = std::move(waves);
        s.spawnPoints = {Ref<GameObject>(addPoint({4, -2})), Ref<GameObject>(addPoint({-4, 2}))};
        s.levelwonpanel.reset(panel);
        s.waedisplaytext.reset(label);
    }
    // Destroy only marks the objects; they still count until the end of the next frame. Strays are
    // not touched, since the search goes by tag.
    void killAll() {
        for (GameObject* o : world.FindGameObjectsWithTag("Enemy")) world.Destroy(o);
    }
    // Plays frames until nothing is left to spawn in this wave and kills what it released. The dead
    // go at the end of the next frame, the wave moves on in the one after, and the label shows it
    // in the third.
    void clearWave(int frames = 100) {
        // this-> is needed because the parameter has the same name as the inherited method and
        // hides it.
        this->frames(frames);
        killAll();
        this->frames(3);
    }
    GameObject* panel = nullptr;
    Text* label = nullptr;
};

TEST(WaveSawner, PlaysFromElementOneAndShowsTheWaveNumber) {
    WaveLevel level({makeWave(kZero, 3), makeWave(kFoe, 2), makeWave(kOther, 2)});
    level.panel->SetActive(true);  // hidden on the first frame
    level.frame();
    EXPECT_FALSE(level.panel->activeSelf());
    EXPECT_EQ(level.label->text, "1");
    level.clearWave();
    EXPECT_EQ(level.label->text, "2");
    level.frames(100);
    EXPECT_EQ(level.countNamed("other"), 2u);
    // Element 0 is passed over for good: its kind never appears, though it asks for three.
    EXPECT_EQ(level.countNamed("zero"), 0u);
    // The last wave has been released but its enemies are alive, so the level is not won yet.
    EXPECT_FALSE(level.panel->activeSelf());
}

TEST(WaveSawner, ClearingTheLastWaveWinsOnEveryFrameFromThenOn) {
    WaveLevel level({makeWave(kZero, 1), makeWave(kFoe, 2)});
    level.frames(100);
    EXPECT_EQ(level.countNamed("zero"), 0u);
    EXPECT_FALSE(level.panel->activeSelf());
    // Emptied here so that "gameFinished" can only come from the frames that follow.
    Log::clearTail();
    level.killAll();
    level.frame();
    EXPECT_FALSE(level.panel->activeSelf());  // the dead are swept at the end of that frame
    level.frame();
    EXPECT_TRUE(level.panel->activeSelf());
    EXPECT_TRUE(Log::tailContains("gameFinished"));
    // There is no wave after element 1, so the label keeps its number after the win.
    EXPECT_EQ(level.label->text, "1");

    // Hiding the panel by hand shows that the win is carried out again on the next frame, not just
    // once.
    level.panel->SetActive(false);
    Log::clearTail();
    level.frame();
    EXPECT_TRUE(level.panel->activeSelf());
    EXPECT_TRUE(Log::tailContains("gameFinished"));
}

TEST(WaveSawner, FiveEnemiesTwoSecondsApartThenWaitsForTheEnemiesToGo) {
    WaveLevel level({makeWave(kZero, 1), makeWave(kFoe, 5, 2.0f), makeWave(kOther, 1)});
    std::vector<double> spawnedAt;
    for (int i = 0; i < 200; ++i) {
        // Comparing the count before and after a frame gives the game time at which each foe
        // appeared.
        size_t before = level.countNamed("foe");
        level.frame();
        if (level.countNamed("foe") > before) spawnedAt.push_back(level.world.time().time);
    }
    ASSERT_EQ(spawnedAt.size(), 5u);
    // A foe can appear only on a frame, so a gap may miss the two seconds by about one frame.
    for (size_t i = 1; i < spawnedAt.size(); ++i) EXPECT_NEAR(spawnedAt[i] - spawnedAt[i - 1], 2.0, 0.11);
    EXPECT_NEAR(spawnedAt.front(), 0.1, 1e-6);  // the first frame whose game time is above 0

    // Four of the five dead still hold the wave open.
    std::vector<GameObject*> foes = level.world.FindGameObjectsWithTag("Enemy");
    // Starts at 1 and so spares foes[0], the one enemy that must keep the wave from ending over
    // the next fifty frames.
    for (size_t i = 1; i < foes.size(); ++i) level.world.Destroy(foes[i]);
    level.frames(50);
    EXPECT_EQ(level.label->text, "1");
    EXPECT_EQ(level.countNamed("other"), 0u);
    // With the last enemy marked, three frames suffice to sweep it, move to the next wave and show
    // the new number.
    level.world.Destroy(foes[0]);
    level.frames(3);
    EXPECT_EQ(level.label->text, "2");
    EXPECT_EQ(level.countNamed("other"), 1u);
}

TEST(WaveSawner, EnemiesWithoutTheEnemyTagDoNotHoldAWaveOpen) {
    WaveLevel level({makeWave(kZero, 1), makeWave(kStray, 3), makeWave(kFoe, 1)});
    level.frames(20);
    EXPECT_EQ(level.countNamed("stray"), 3u);
    // The strays are all still there, yet the wave moved on by itself once the third was out,
    // because nothing with the "Enemy" tag was left.
    EXPECT_EQ(level.label->text, "2");
    EXPECT_EQ(level.countNamed("foe"), 1u);
}

TEST(WaveSawner, AWaveStartingAtZeroNeverRunsOut) {
    WaveLevel level({makeWave(kZero, 1), makeWave(kFoe, 0, 0.1f), makeWave(kOther, 1)});
    level.frames(30);
    level.killAll();
    level.frames(2);
    // The wave releases foes although its count starts at 0, and goes on after the field is
    // cleared, so it is not taken as finished and the label stays at 1.
    EXPECT_GE(level.countNamed("foe"), 1u);
    EXPECT_EQ(level.label->text, "1");
}

class WaveLevelWon : public CampaignTest {};

TEST_F(WaveLevelWon, AWinOnBuildIndexFourWithFourUnlockedSavesFive) {
    start(4);
    settings().SetInt("levelsUnlocked", 4);
    waveSawner& s = world().CreateObject("waves").AddComponent<waveSawner>();
    // The only wave played releases a stray, so the level is won without a kill. No panel or label
    // is set, and the win must do without them.
    s.waves = {makeWave(kZero, 1), makeWave(kStray, 1)};
    s.spawnPoints = {Ref<GameObject>(world().CreateObject("spawnPoint"))};
    frames(10);
    // The saved value is the build index plus one. The win repeats on each further frame, yet the
    // number stays at 5 and does not climb. The default of -1 would show a missing entry.
    EXPECT_EQ(settings().GetInt("levelsUnlocked", -1), 5);
}

TEST(WaveSawnerContent, ReadsItsWavesFromTheScene) {
    TempContent content;
    content.write("templates/foe.json", R"({"name": "foe", "tag": "Enemy"})");
    // "#p" points at the object with that id, and "foe" at the template file written above. The
    // first wave gives only a name, to show what the other fields fall back to.
    content.write("scenes/t.json", R"({"name": "t", "objects": [
  {"id": "p", "position": [3, 1]},
  {"name": "waves", "components": {"waveSawner": {
    "spawnPoints": ["#p"],
    "waves": [{"waveName": "unused"},
              {"waveName": "first", "noofEnemies": 2, "spawnInterval": 0.25,
               "typeOfEnemies": [{"template": "foe"}]}]}}}]})");
    CollisionLayers layers = testLayers();
    ContentRoot root(content.folder(), layers);
    ASSERT_TRUE(root.loadTags().empty());
    TemplateLibrary templates(root);
    SceneReader reader(templates, "t");
    ASSERT_TRUE(reader.read()) << joined(reader.errors());
    World world;
    // No frame is played after the build, so the fields below are what the reader put there.
    reader.scene().build(world);
    auto* s = world.Find("waves")->GetComponent<waveSawner>();
    ASSERT_EQ(s->waves.size(), 2u);
    EXPECT_EQ(s->waves[0].noofEnemies, 1);  // left unset: the record's default
    EXPECT_EQ(s->waves[1].waveName, "first");
    EXPECT_EQ(s->waves[1].noofEnemies, 2);
    EXPECT_FLOAT_EQ(s->waves[1].spawnInterval, 0.25f);
    ASSERT_EQ(s->waves[1].typeOfEnemies.size(), 1u);
    // The entry holds the loaded template itself, so the name in the scene was resolved and not
    // merely stored.
    EXPECT_EQ(s->waves[1].typeOfEnemies[0].tmpl->name(), "foe");
}

}  // namespace
}  // namespace pb::test
