// The level select shows its levels a page at a time, opens on the page of the furthest unlocked
// level, and names the best clear of each cleared level.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level/level_pages.h"
#include "game/level/level_records.h"
#include "game/player/bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

class LevelSelectPages : public test::LevelSession {
protected:
    // The unlocked count is stored before the scene loads because the opening page is chosen from
    // it. It can be called again within a test to reopen the menu with another count.
    void open(int unlocked) {
        resetGameStatics();
        host.settings()->SetInt("levelsUnlocked", unlocked);
        ASSERT_TRUE(host.scenes().loadFirst("level_select").empty());
        frames(2);
    }
    bool shown(const char* button) {
        GameObject* o = world.Find(button);
        return o && o->activeInHierarchy();
    }
    // A missing line gives "<missing>", not an empty string, so the check for an uncleared level
    // cannot pass just because the line is absent.
    std::string best(const char* button) {
        GameObject* o = world.Find(button);
        GameObject* line = o ? o->FindChild("Best") : nullptr;
        return line ? line->GetComponent<Text>()->text : "<missing>";
    }
    // Takes the first match without checking, so the level select must already be open.
    levelPages& pages() { return *world.FindObjectsOfType<levelPages>().front(); }
};

TEST_F(LevelSelectPages, OpensOnTheFurthestUnlockedLevelsPageAndTurnsWithTheArrowKeys) {
    open(1);
    EXPECT_TRUE(shown("level1Button"));
    EXPECT_FALSE(shown("level7Button"));
    press("Right");
    frames(1);
    EXPECT_FALSE(shown("level1Button"));
    EXPECT_TRUE(shown("level12Button"));
    EXPECT_EQ(world.Find("pageLabel")->GetComponent<Text>()->text, "Page 2 of 2");
    EXPECT_FALSE(world.Find("nextPage")->GetComponent<Button>()->interactable) << "the last page";
    EXPECT_TRUE(world.Find("previousPage")->GetComponent<Button>()->interactable);
    press("Right");
    frames(1);
    EXPECT_TRUE(shown("level12Button")) << "it stays on the last page";
    press("Left");
    frames(1);
    EXPECT_TRUE(shown("level1Button"));
    EXPECT_FALSE(world.Find("previousPage")->GetComponent<Button>()->interactable) << "the first page";

    // page() counts from 0 while the label counts from 1, so page() == 1 is "Page 2 of 2". Level 9
    // is on this page too but stays locked, as only 8 are unlocked.
    open(8);
    EXPECT_EQ(pages().page(), 1);
    EXPECT_TRUE(world.Find("level8Button")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(world.Find("level9Button")->GetComponent<Button>()->interactable);
    open(40);  // past the last level: the last page
    EXPECT_EQ(pages().page(), 1);
}

TEST_F(LevelSelectPages, AClearedLevelsButtonShowsItsBestClearAndAnUnclearedOneNothing) {
    // Recorded before the menu opens so that its labels can show it: 101 seconds is 60 + 41, shown
    // as 1:41.
    recordClear(*host.settings(), "level2", 101, 62);
    open(3);
    EXPECT_EQ(best("level2Button"), "Best 1:41  \u00b7  62 % health");
    EXPECT_EQ(best("level1Button"), "");
}

TEST_F(LevelSelectPages, WinningALevelKeepsItsTimeAndHealthAsItsBest) {
    startLevel(host.scenes().buildList().indexOf("level4"));
    // 600 frames are ten seconds of play, which is why the recorded time must come out above 10.
    frames(600);
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
    // Let the waves run out: each spawn is destroyed as it comes.
    for (int i = 0; i < 6000 && !host.settings()->HasKey(bestTimeKey("level4")); ++i) {
        frames(1);
        for (GameObject* o : world.FindGameObjectsWithTag("Enemy")) world.Destroy(o);
    }
    const auto record = levelRecord(*host.settings(), "level4");
    ASSERT_TRUE(record);
    EXPECT_GT(record->seconds, 10.0f);
    const bar& health = *world.FindWithTag("Player")->GetComponent<bar>();
    // The health is read right after the win is recorded, before more frames could change it.
    // Multiplying by 100 first keeps the percentage from being cut to 0 in whole-number division:
    // 31 of 50 gives 62.
    EXPECT_EQ(record->healthLeft, 100 * health.currentHealth / health.maxHealth);
}

}  // namespace
}  // namespace pb
