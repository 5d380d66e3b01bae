// The pause menu played from the keyboard: while it is open the level stands still (its clock, the
// enemies, the mana refill) and its buttons still answer; every way out of it starts the next scene
// running.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/headless_runs.h"
#include "engine/core/world.h"
#include "game/level/weapon_menu.h"
#include "game/player/mana_bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

// Opens the pause menu over a running first level and checks that time, enemies and mana hold
// still, then that resuming, restarting or leaving sets them going again. The fixture prepares a
// level in which each of those would visibly change, and the tests take snapshots while paused to
// compare after a wait. Leaving is tested per button through a parameter, with a shared check that
// the next scene runs. The last test goes through the executable instead, with a timed script and
// the state it dumps at the end.
class PauseMenuTest : public test::LevelSession {
protected:
    // Into level 1 long enough for its spawners to have sent enemies, with some mana spent.
    void SetUp() override {
        startLevel(host.scenes().buildList().indexOf("level1"));
        frames(240);
        // An empty list would compare equal to itself whether or not the pause worked.
        ASSERT_FALSE(enemyPositions().empty()) << "the level has enemies to watch";
        // A full pool could not show whether the refill stopped, nor tell a restarted level from a
        // resumed one.
        mana().ReduceMana(50);
    }
    std::vector<Vec2> enemyPositions() const {
        std::vector<Vec2> positions;
        // Callers compare the whole lists, so an enemy spawned or lost counts as a change just as
        // a moved one does.
        for (GameObject* enemy : world.FindGameObjectsWithTag("Enemy"))
            positions.push_back(enemy->position());
        return positions;
    }
    // Looked up on every call, so after a restart it gives the new level's bar and not the one
    // that was left. It needs a level with a mana bar loaded.
    manaBar& mana() { return *world.FindObjectOfType<manaBar>(); }
    bool shown(const char* name) const { return world.Find(name) != nullptr; }
    const std::string& scene() { return host.scenes().activeScene(); }
    // Long enough for a background load to finish.
    void settle() { frames(30); }
    void expectRunning() {
        EXPECT_EQ(world.time().timeScale, 1);
        // The flag belongs to the class, not to an object in the scene, so loading a scene does
        // not by itself clear it; it is checked apart from the time scale.
        EXPECT_FALSE(WeaponMenu::GameIsPaused);
        double before = world.time().time;
        frames(2);
        EXPECT_GT(world.time().time, before) << "the clock runs";
    }
};

TEST_F(PauseMenuTest, PausedTheLevelStandsStillWhileTheMenuAnswersAndResumeCarriesOn) {
    press("P");
    ASSERT_TRUE(shown("pausePanel"));
    // Taken once the menu is open, so the exact comparisons below leave out whatever moved before
    // the pause.
    double clock = world.time().time;
    std::vector<Vec2> enemies = enemyPositions();
    float manaLeft = mana().currentMana();

    press("U");
    EXPECT_EQ(host.settings()->GetInt("MUTED"), 1) << "the mute toggle answers while paused";
    frames(120);
    EXPECT_EQ(world.time().time, clock);
    EXPECT_EQ(enemyPositions(), enemies);
    EXPECT_EQ(mana().currentMana(), manaLeft);
    EXPECT_TRUE(shown("pausePanel"));

    press("P");
    EXPECT_FALSE(shown("pausePanel"));
    // The same two seconds as the paused wait, so the three measures that held still there must
    // all have changed here.
    frames(120);
    EXPECT_GT(world.time().time, clock);
    EXPECT_NE(enemyPositions(), enemies);
    EXPECT_GT(mana().currentMana(), manaLeft);
}

TEST_F(PauseMenuTest, LosingFocusOpensThePauseMenu) {
    frontend.focusLost();
    frames(1);
    EXPECT_TRUE(shown("pausePanel"));
    EXPECT_EQ(world.time().timeScale, 0);
    frontend.focusLost();
    // No frame runs between the second loss and this key, and a single press must still bring the
    // level back.
    press("P");
    EXPECT_FALSE(shown("pausePanel")) << "a second loss does not stack a second pause";
    EXPECT_EQ(world.time().timeScale, 1);
}

struct WayOut {
    const char* key;
    const char* scene;
};

class LeavingThePauseMenu : public PauseMenuTest, public testing::WithParamInterface<WayOut> {};

TEST_P(LeavingThePauseMenu, StartsTheNextSceneRunning) {
    press("Escape");
    ASSERT_EQ(world.time().timeScale, 0);
    press(GetParam().key);
    settle();
    // For R this is the scene it was already in, so the name alone does not prove a reload; the
    // restart test below checks for a fresh level.
    EXPECT_EQ(scene(), GetParam().scene);
    expectRunning();
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingThePauseMenu,
                         testing::Values(WayOut{"R", "level1"}, WayOut{"M", "level_select"}),
                         [](const testing::TestParamInfo<WayOut>& info) {
                             // The scene becomes part of the test's name, so each entry needs a
                             // different one, made of letters, digits and underscores.
                             return std::string(info.param.scene);
                         });

TEST_F(PauseMenuTest, RestartingFromThePauseMenuStartsTheLevelAfresh) {
    press("Escape");
    press("R");
    settle();
    EXPECT_TRUE(shown("pauseButton"));
    EXPECT_FALSE(shown("pausePanel"));
    EXPECT_EQ(mana().currentMana(), mana().myMana) << "a new level with a full pool, not the old one resumed";
}

using PauseMenuScript = test::HeadlessRuns;

TEST_F(PauseMenuScript, AScriptedPlayerPausesMutesAndLeavesForTheLevelsWhichRun) {
    auto played = script("pause.jsonl",
                         "{\"scene\": \"level1\"}\n"
                         "{\"frame\": 60, \"press\": \"Escape\", \"up\": 61}\n"
                         "{\"frame\": 80, \"tap\": \"muteButton\"}\n"
                         "{\"frame\": 100, \"tap\": \"pauseLevelsButton\"}\n"
                         "{\"frame\": 200, \"end\": true}\n");
    test::CommandResult r = play("paused", "--input " + played.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json state = dump("paused");
    EXPECT_EQ(state["scene"], "level_select");
    EXPECT_EQ(state["settings"]["MUTED"], 1);
    // A second ran before the pause; the forty paused frames stood still; the level select runs on.
    double clock = state["time"];
    EXPECT_LT(clock, (200 - 40) / 60.0);
    // Of 200 frames, 60 come before the pause and 100 after it, about 2.67 seconds; this bound of
    // 2.5 allows ten frames for the load. A clock that ignored the pause would reach about 3.33
    // and break the upper bound, and one still stopped in the level select would stay near 1 and
    // break this one.
    EXPECT_GT(clock, 1 + 90 / 60.0);
}

}  // namespace
}  // namespace pb
