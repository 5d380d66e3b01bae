// Escape, the back action, played from the keyboard through the same input path a window feeds:
// it closes the panel on top, and with none open a level pauses, a menu goes to its parent and the
// main menu asks whether to quit.
#include <gtest/gtest.h>

#include "game/level/weapon_menu.h"
#include "support/level_session.h"

namespace pb {
namespace {

class BackActionTest : public test::LevelSession {
protected:
    void startScene(const char* scene) {
        int index = host.scenes().buildList().indexOf(scene);
        // A name that is not in the build list ends the helper here, before startLevel is handed a
        // negative index.
        ASSERT_GE(index, 0) << scene;
        startLevel(index);
        frames(2);
    }
    bool shown(const char* name) const { return world.Find(name) != nullptr; }
    const std::string& scene() { return host.scenes().activeScene(); }
    void back() { press("Escape"); }
    // Long enough for a menu's background load to finish.
    void settle() { frames(30); }
};

// A pause has several marks that must change together: the panel replaces the button, the time
// scale drops to 0 and GameIsPaused is set. The second back has to undo them all.
TEST_F(BackActionTest, InALevelBackPausesAndBackAgainResumes) {
    startScene("level1");
    ASSERT_TRUE(shown("pauseButton"));
    back();
    EXPECT_TRUE(shown("pausePanel"));
    EXPECT_FALSE(shown("pauseButton"));
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(WeaponMenu::GameIsPaused);
    // Exact comparison of doubles is right here: with a time scale of 0 each frame adds nothing,
    // so ten frames leave the same value.
    double frozen = world.time().time;
    frames(10);
    EXPECT_EQ(world.time().time, frozen) << "nothing moves while paused";

    back();
    EXPECT_FALSE(shown("pausePanel"));
    EXPECT_TRUE(shown("pauseButton"));
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(WeaponMenu::GameIsPaused);
}

// One key serves two buttons without a clash because the pause button is hidden while the panel is
// up, so each press reaches just one of them.
TEST_F(BackActionTest, TheHudsPauseButtonAndThePanelsResumeButtonShareTheirKey) {
    startScene("level1");
    press("P");
    EXPECT_TRUE(shown("pausePanel"));
    EXPECT_EQ(world.time().timeScale, 0);
    press("P");
    EXPECT_FALSE(shown("pausePanel"));
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(BackActionTest, TheAllyShopClosesBeforeTheLevelPauses) {
    startScene("level1");
    press("B");
    ASSERT_TRUE(shown("allyShopPanel"));
    back();
    EXPECT_FALSE(shown("allyShopPanel"));
    EXPECT_EQ(world.time().timeScale, 1) << "closing the shop is all the first back does";
    back();
    EXPECT_TRUE(shown("pausePanel"));

    press("B");
    EXPECT_FALSE(shown("allyShopPanel"))
        << "the pause covers the HUD: its keys are out of reach as its buttons are";
}

TEST_F(BackActionTest, LeavingAPausedLevelDoesNotStartTheNextSceneFrozen) {
    startScene("level1");
    back();
    ASSERT_EQ(world.time().timeScale, 0);
    // The scene is loaded directly from the pause, without resuming first. GameIsPaused belongs to
    // the class and not to an object of level1, so it has to be reset for level2, as does the time
    // scale.
    host.scenes().LoadScene("level2");
    frames(2);
    ASSERT_EQ(scene(), "level2");
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(WeaponMenu::GameIsPaused);
    // Reading a scale of 1 is not enough; the clock itself must advance over the next frames.
    double before = world.time().time;
    frames(2);
    EXPECT_GT(world.time().time, before);
}

TEST_F(BackActionTest, TheLevelsEndPanelsGoBackToTheMenuAsTheirMenuButtonsDo) {
    // Both panels are tried in one session, so each round starts level1 again and the second panel
    // is not judged in the menu the first one led to.
    for (const char* panel : {"levelWonPanel", "levelLostPanel"}) {
        SCOPED_TRACE(panel);
        startScene("level1");
        GameObject* shownPanel = nullptr;
        // The level has been neither won nor lost, so the panel is sought in the world's own
        // object list and switched on by hand.
        for (const auto& object : world.objects())
            if (object->name() == panel) shownPanel = object.get();
        ASSERT_NE(shownPanel, nullptr);
        shownPanel->SetActive(true);
        back();
        settle();
        EXPECT_EQ(scene(), "level_select");
    }
}

TEST_F(BackActionTest, TheCreditsCloseBeforeTheLevelSelectGoesBack) {
    startScene("level_select");
    press("C");
    ASSERT_TRUE(shown("creditsPanel"));
    back();
    // Back must not load main_menu here. Waiting gives a mistaken background load time to finish,
    // so that the scene check below would catch it.
    settle();
    EXPECT_FALSE(shown("creditsPanel"));
    EXPECT_EQ(scene(), "level_select");
}

struct ParentCase {
    const char* scene;
    const char* parent;
};

// BackActionTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BackToTheParent : public BackActionTest, public testing::WithParamInterface<ParentCase> {};

TEST_P(BackToTheParent, AMenuGoesBackToItsParent) {
    startScene(GetParam().scene);
    back();
    settle();
    EXPECT_EQ(scene(), GetParam().parent);
}

INSTANTIATE_TEST_SUITE_P(Menus, BackToTheParent,
                         testing::Values(ParentCase{"level_select", "main_menu"},
                                         ParentCase{"showcase", "main_menu"}),
                         [](const testing::TestParamInfo<ParentCase>& info) {
                             // The scene name becomes the end of the test's name, where letters,
                             // digits and underscores are allowed, so "level_select" fits as it
                             // is.
                             return std::string(info.param.scene);
                         });

TEST_F(BackActionTest, TheMainMenuAsksBeforeQuitting) {
    startScene("main_menu");
    back();
    ASSERT_TRUE(shown("quitConfirm"));
    press("N");
    EXPECT_FALSE(shown("quitConfirm"));
    // The first back opens the question again and the second answers it with no.
    back();
    back();
    EXPECT_FALSE(shown("quitConfirm")) << "back on the question is no";
    EXPECT_FALSE(host.application().quitRequested());

    back();
    press("Y");
    // Yes only records a request to quit; the session runs on, so the scene can still be read
    // afterwards.
    EXPECT_TRUE(host.application().quitRequested());
    EXPECT_EQ(scene(), "main_menu");
}

}  // namespace
}  // namespace pb
