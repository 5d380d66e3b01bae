// A level is won once its hostile tags are gone; winning unlocks the next level in the menu.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/level/level_manager.h"
#include "game/level/level_master_script.h"
#include "level/level_world.h"

namespace pb::test {
namespace {

// Drives the level manager and the level select over a small campaign host, one frame at a time. A
// scene is started by build index first, since the world and the settings live in the host;
// objects are then created and wired by hand before the first frame runs. The two sides meet in
// one stored number, levelsUnlocked: a win raises it to the build index after the won level, and
// the menu enables that many buttons from the first. Tests read the outcome from panel visibility,
// button state, the log tail and that number.
class LevelWon : public CampaignTest {
protected:
    // A level with a manager and its panel, and these tagged objects; nothing has run yet.
    levelManager& level(const std::vector<const char*>& tags) {
        start(2);
        panel = &world().CreateObject("levelWon");
        for (const char* tag : tags) world().CreateObject(tag).setTag(tag);
        levelManager& manager = world().CreateObject("levelManager").AddComponent<levelManager>();
        manager.levelwonpanel.reset(panel);
        return manager;
    }
    GameObject* panel = nullptr;
};

struct LeftoverCase {
    const char* name;
    std::vector<const char*> tags;
    bool won;
};

class LevelWonWithLeftovers : public LevelWon, public testing::WithParamInterface<LeftoverCase> {};

TEST_P(LevelWonWithLeftovers, OnlyEnemiesClownsBigImpsAndPowerPacksHoldALevelOpen) {
    const LeftoverCase& c = GetParam();
    level(c.tags);
    frame();
    EXPECT_EQ(panel->activeSelf(), c.won);
    // SetUp empties the settings folder, so the key can exist only if the win wrote it during this
    // one frame.
    EXPECT_EQ(settings().HasKey("levelsUnlocked"), c.won);
}

// A level holding nothing but bossImp, HC and tt objects is won on its first frame, just like an
// empty one.
INSTANTIATE_TEST_SUITE_P(LevelWon, LevelWonWithLeftovers,
                         testing::Values(LeftoverCase{"Enemy", {"Enemy"}, false},
                                         LeftoverCase{"Clown", {"Clown"}, false},
                                         LeftoverCase{"BigImp", {"bigImp"}, false},
                                         LeftoverCase{"PowerPack", {"powerPacks"}, false},
                                         LeftoverCase{"BossImpHealthAndTt", {"bossImp", "HC", "tt"}, true},
                                         LeftoverCase{"Nothing", {}, true}),
                         [](const testing::TestParamInfo<LeftoverCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LevelWon, TheLastClownGoingShowsThePanelOnTheNextFrameAndEveryFrameAfter) {
    level({"Clown"});
    panel->SetActive(true);  // the manager hides it on its first frame
    frame();
    EXPECT_FALSE(panel->activeSelf());

    // The tail is emptied so that "GAME WON" can only come from the frames that follow.
    Log::clearTail();
    world().Destroy(world().FindWithTag("Clown"));
    frame();
    // Destroying takes effect late: the manager still counts the clown during this frame and finds
    // it gone in the next.
    EXPECT_FALSE(panel->activeSelf());
    frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Log::tailContains("GAME WON"));

    // Hiding the panel by hand does not last, because the manager repeats the whole win, log line
    // included, on each frame without hostile tags.
    panel->SetActive(false);
    Log::clearTail();
    frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Log::tailContains("GAME WON"));
}

// The expected value is the larger of what was stored and the won build index plus one: winning 3
// with 2 stored gives 4, with 5 stored it stays 5.
struct UnlockCase {
    const char* name;
    int wonBuildIndex;
    std::optional<int> storedBefore;
    int storedAfter;
};

class Unlock : public CampaignTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, WinningRaisesLevelsUnlockedToTheLevelAfterAndNeverLowersIt) {
    const UnlockCase& c = GetParam();
    start(c.wonBuildIndex);
    if (c.storedBefore) settings().SetInt("levelsUnlocked", *c.storedBefore);
    world().CreateObject("levelManager").AddComponent<levelManager>();
    // More than one won frame runs, so a win that added one each time would overshoot: from 3
    // stored, three frames must still end at 4.
    frames(3);
    // The default of -1 matches no case, so a key that was never written fails the check.
    EXPECT_EQ(settings().GetInt("levelsUnlocked", -1), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    LevelWon, Unlock,
    testing::Values(UnlockCase{"BehindTheLevel", 3, 2, 4}, UnlockCase{"AtTheLevel", 3, 3, 4},
                    UnlockCase{"JustPastTheLevel", 3, 4, 4}, UnlockCase{"FarPast", 3, 5, 5},
                    UnlockCase{"FreshInstallation", 1, std::nullopt, 2}),
    [](const testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

TEST_F(LevelWon, WithoutSavedSettingsTheWinStillShows) {
    // Built by hand because start() passes a settings folder to its host. The fixture's own host
    // stays null here, so world() and settings() must not be called.
    auto plain =
        std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/tests/level/fixtures/campaign", 1, {}},
                                   std::make_unique<HeadlessAudio>(""));
    ASSERT_TRUE(plain->scenes().loadFirst(1).empty());
    GameObject& shown = plain->world().CreateObject("levelWon");
    plain->world().CreateObject("levelManager").AddComponent<levelManager>().levelwonpanel.reset(&shown);
    Frontend(*plain).frame(1.0f / 60);
    EXPECT_TRUE(shown.activeSelf());
}

class LevelSelect : public CampaignTest {
protected:
    // Call it once per test: buttons only grows, and its pointers belong to the world of the host
    // started here. The stored count is written before the menu's first frame; nullopt leaves
    // whatever the folder already holds.
    levelMasterScript& menu(std::optional<int> stored, int buttonCount) {
        start(0);
        if (stored) settings().SetInt("levelsUnlocked", *stored);
        credits = &world().CreateObject("credits");
        levelMasterScript& m = world().CreateObject("levelSelect").AddComponent<levelMasterScript>();
        m.creditsScene.reset(credits);
        for (int i = 0; i < buttonCount; ++i) {
            buttons.push_back(&world().CreateObject("level" + std::to_string(i + 1)).AddComponent<Button>());
            m.buttons.push_back(Ref<Button>(buttons.back()));
        }
        return m;
    }
    // Counts the leading run of enabled buttons, then checks that none after it is enabled. With 2
    // of 6 unlocked it returns 2 and checks indexes 2 to 5, so a gap cannot pass as a smaller
    // count.
    int enabledFromTheFirst() const {
        int n = 0;
        while (n < int(buttons.size()) && buttons[n]->interactable) ++n;
        for (size_t i = n; i < buttons.size(); ++i) EXPECT_FALSE(buttons[i]->interactable) << "button " << i;
        return n;
    }
    GameObject* credits = nullptr;
    std::vector<Button*> buttons;
};

struct MenuCase {
    const char* name;
    std::optional<int> stored;
    int enabled;
};

class LevelSelectButtons : public LevelSelect, public testing::WithParamInterface<MenuCase> {};

TEST_P(LevelSelectButtons, EnableTheUnlockedLevelsFromTheFirst) {
    const MenuCase& c = GetParam();
    menu(c.stored, 6);
    frame();
    EXPECT_EQ(enabledFromTheFirst(), c.enabled);
}

// A missing key counts as one open level, while a stored 0 opens none. Other values are held
// between 0 and the number of buttons: -3 gives 0 and 10 gives 6.
INSTANTIATE_TEST_SUITE_P(LevelSelect, LevelSelectButtons,
                         testing::Values(MenuCase{"FreshInstallation", std::nullopt, 1},
                                         MenuCase{"Zero", 0, 0}, MenuCase{"Two", 2, 2},
                                         MenuCase{"Negative", -3, 0}, MenuCase{"MoreThanButtons", 10, 6}),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LevelSelect, AWinOnAFreshInstallationOffersTheFirstTwoButtons) {
    start(1);
    world().CreateObject("levelManager").AddComponent<levelManager>();
    frame();
    host->scenes().LoadScene(0);
    frame();
    // Ending the host saves the win, and the next one reads it from the same folder. The menu is
    // then given nullopt so that nothing overwrites the saved 2.
    stop();

    menu(std::nullopt, 6);
    frame();
    EXPECT_EQ(enabledFromTheFirst(), 2);
}

TEST_F(LevelSelect, HidesTheCreditsOnItsFirstFrameAndShowsThemOnRequest) {
    levelMasterScript& m = menu(std::nullopt, 1);
    frame();
    EXPECT_FALSE(credits->activeSelf());
    m.openCreditsScene();
    EXPECT_TRUE(credits->activeSelf());
    m.closeCreditsScene();
    EXPECT_FALSE(credits->activeSelf());
}

TEST_F(LevelSelect, LoadLevelReplacesTheSceneAtTheEndOfTheFrameAndKeepsTheTimeScale) {
    levelMasterScript& m = menu(std::nullopt, 1);
    frame();
    world().time().timeScale = 0.5f;
    m.LoadLevel(3);
    // The request alone changes nothing; the running scene stays until the frame ends.
    EXPECT_EQ(host->scenes().buildIndex(), 0);
    frame();
    EXPECT_EQ(host->scenes().buildIndex(), 3);
    EXPECT_EQ(world().time().timeScale, 0.5f);
}

}  // namespace
}  // namespace pb::test
