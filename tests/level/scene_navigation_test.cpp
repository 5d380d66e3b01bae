// Moving between scenes: a background load behind a loading screen, a restart, quitting.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/levelloader.h"
#include "game/level/quit.h"
#include "game/level/restart_button.h"
#include "level/level_world.h"

namespace pb::test {
namespace {

struct ProgressCase {
    float loaderProgress;
    const char* text;
};

class LoaderProgressText : public testing::TestWithParam<ProgressCase> {};

TEST_P(LoaderProgressText, ShowsTheShareOfTheDataLoaded) {
    EXPECT_EQ(levelloader::progressText(GetParam().loaderProgress), GetParam().text);
}

// The share is measured against 0.9, which counts as fully loaded: 0.45 / 0.9 gives 50% and 0.1 /
// 0.9 gives 11.11111%. A progress of 1 would come to 111% and is held at 100%.
INSTANTIATE_TEST_SUITE_P(Levelloader, LoaderProgressText,
                         testing::Values(ProgressCase{0, "loading  0%..."},
                                         ProgressCase{0.45f, "loading  50%..."},
                                         ProgressCase{0.1f, "loading  11.11111%..."},
                                         ProgressCase{0.9f, "loading  100%..."},
                                         ProgressCase{1, "loading  100%..."}));

class SceneNavigation : public CampaignTest {
protected:
    // Builds a loader with its widgets and keeps raw pointers to them in the fixture. The screen
    // starts inactive, so a test can tell that loadlevel switched it on. With withWidgets false,
    // bar and text stay null and the loader's two references stay unset.
    levelloader& loader(bool withWidgets = true) {
        screen = &world().CreateObject("loadingScreen");
        screen->SetActive(false);
        levelloader& l = world().CreateObject("loader").AddComponent<levelloader>();
        l.loadingScreen.reset(screen);
        if (withWidgets) {
            bar = &world().CreateObject("bar").AddComponent<Slider>();
            text = &world().CreateObject("progress").AddComponent<Text>();
            l.slider.reset(bar);
            l.progressTXT.reset(text);
        }
        return l;
    }
    GameObject* screen = nullptr;
    Slider* bar = nullptr;
    Text* text = nullptr;
};

TEST_F(SceneNavigation, ABackgroundLoadShowsItsProgressUntilTheSceneReplacesTheLoadingScreen) {
    start(0);
    frame();
    loader().loadlevel(2);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(text->text, "loading  0%...");

    std::vector<float> shown;
    std::string lastText;
    // The limit of ten samples turns a load that never finishes into a failed check below instead
    // of an endless loop.
    while (host->scenes().buildIndex() == 0 && shown.size() < 10) {
        frame();
        // The scene change takes the loading screen away, so bar and text must not be read once
        // the index has moved.
        if (host->scenes().buildIndex() != 0) break;
        shown.push_back(bar->value);
        lastText = text->text;
    }
    EXPECT_EQ(host->scenes().buildIndex(), 2);
    ASSERT_GE(shown.size(), 2u);
    // A sorted run may still be flat, since equal neighbours pass, so the checks after it also ask
    // that the bar and the text moved at all.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.back(), 0);
    EXPECT_NE(lastText, "loading  0%...");
    EXPECT_EQ(world().Find("loadingScreen"), nullptr);
}

TEST_F(SceneNavigation, ABackgroundLoadOfAMissingSceneEndsAndLeavesTheScreenUp) {
    start(0);
    frame();
    loader().loadlevel(42);
    frames(5);
    EXPECT_EQ(host->scenes().buildIndex(), 0);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(text->text, "");  // the load was over before the first look at it
}

TEST_F(SceneNavigation, ABackgroundLoadWithoutABarOrTextStillLoads) {
    start(0);
    loader(false).loadlevel(1);
    frames(6);
    EXPECT_EQ(host->scenes().buildIndex(), 1);
}

TEST_F(SceneNavigation, RestartDuringAPauseReloadsTheLevelAtNormalSpeed) {
    start(2);
    addMarker();
    restartButton& button = world().CreateObject("restart").AddComponent<restartButton>();
    frame();
    world().time().timeScale = 0;
    button.restart();
    // The speed is back as soon as restart() returns, before the frame that reloads the scene.
    EXPECT_EQ(world().time().timeScale, 1);
    frame();
    EXPECT_EQ(host->scenes().buildIndex(), 2);
    // The build index is 2 before and after, so only the vanished marker shows that the level was
    // built anew.
    EXPECT_FALSE(markerLeft());
}

TEST_F(SceneNavigation, QuitNowAsksThePlatformToEndTheProgram) {
    start(0);
    Quit& quit = world().CreateObject("quit").AddComponent<Quit>();
    // Checked first, so that the later true can only come from Quitnow.
    EXPECT_FALSE(host->application().quitRequested());
    quit.Quitnow();
    EXPECT_TRUE(host->application().quitRequested());
}

}  // namespace
}  // namespace pb::test
