// The in-level menus freeze the game while they are open and give it back its speed when they close.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/game_types.h"
#include "game/level/weapon_menu.h"

namespace pb::test {
namespace {

class WeaponMenuTest : public testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        menu.WeaponMenuUI.reset(&weapons);
        menu.allyMenuUI.reset(&allies);
        menu.ingameButtonsUI.reset(&buttons);
        menu.WeaponButton.reset(&button);
    }
    // GameIsPaused is static and some tests end with the game paused, so it is cleared again for
    // whatever runs next in this process.
    void TearDown() override { resetGameStatics(); }
    // Not the opposite of menusHidden: with one menu on and another off both are false, so a
    // half-done switch fails either check.
    bool menusShown() const { return weapons.activeSelf() && allies.activeSelf() && buttons.activeSelf(); }
    bool menusHidden() const {
        return !weapons.activeSelf() && !allies.activeSelf() && !buttons.activeSelf();
    }
    float timeScale() const { return world.time().timeScale; }

    // Declared first because the references below are initialised from it.
    World world;
    GameObject& weapons = world.CreateObject("WeaponMenuUI");
    GameObject& allies = world.CreateObject("allyMenuUI");
    GameObject& buttons = world.CreateObject("ingameButtonsUI");
    GameObject& button = world.CreateObject("WeaponButton");
    WeaponMenu& menu = world.CreateObject("menu").AddComponent<WeaponMenu>();
};

TEST_F(WeaponMenuTest, TheFirstFrameHidesTheMenusAndLeavesTheRestAlone) {
    // Set before the first step, to show that the menu's start hides its panels without touching
    // the speed.
    world.time().timeScale = 0;
    world.step(0.02f);
    EXPECT_TRUE(menusHidden());
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(timeScale(), 0) << "a level that starts frozen stays frozen";
    EXPECT_FALSE(WeaponMenu::GameIsPaused);
}

TEST_F(WeaponMenuTest, PauseTwiceIsPauseOnceAndResumeUndoesIt) {
    world.step(0.02f);
    menu.Pause();
    // Pauses are not counted: one Resume below undoes both.
    menu.Pause();
    EXPECT_TRUE(menusShown());
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(WeaponMenu::GameIsPaused);
    double frozen = world.time().time;
    world.step(0.02f);
    // A step at scale 0 still runs, but adds nothing to game time.
    EXPECT_EQ(world.time().time, frozen);

    menu.Resume();
    EXPECT_TRUE(menusHidden());
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(WeaponMenu::GameIsPaused);
}

TEST_F(WeaponMenuTest, ResumeWithoutPauseStillRestoresSpeedAndTheButton) {
    button.SetActive(false);
    world.time().timeScale = 0.5f;
    menu.Resume();
    // Resume sets the speed to 1 and does not bring back the 0.5 from before.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(WeaponMenuTest, AMenuTheLevelLeavesOutDoesNotStopThePause) {
    // An empty reference stands for a menu that the level does not have. Pause passes over it and
    // still freezes the game.
    menu.allyMenuUI.reset();
    menu.ingameButtonsUI.reset();
    menu.Pause();
    EXPECT_TRUE(weapons.activeSelf());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(WeaponMenu::GameIsPaused);
}

TEST_F(WeaponMenuTest, LeavingAPausedLevelLeavesTheGameRunning) {
    menu.Pause();
    // No Resume is called: taking the menu out of the world is enough to restore the speed and
    // clear the flag. The flag is static and would otherwise carry the pause into the next level.
    // The panels may be gone after this call, so only the time and the flag are read.
    world.removeAllButKept();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(WeaponMenu::GameIsPaused);
}

}  // namespace
}  // namespace pb::test
