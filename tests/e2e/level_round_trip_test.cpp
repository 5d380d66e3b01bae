// From the level-select menu into the first level, through its win, and back to the menu, with
// the keys a player would press; the menu then offers the next level.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "support/level_session.h"

namespace pb {
namespace {

class LevelRoundTrip : public test::LevelSession {
protected:
    // Runs frames until the scene with this build index is the active one, or a minute has passed.
    bool reach(int buildIndex) {
        for (int i = 0; i < 3600 && host.scenes().buildIndex() != buildIndex; ++i) frames(1);
        return host.scenes().buildIndex() == buildIndex;
    }
    bool enabled(const char* button) {
        GameObject* o = world.Find(button);
        return o && o->GetComponent<Button>() && o->GetComponent<Button>()->interactable;
    }
};

TEST_F(LevelRoundTrip, TheMenuLeadsIntoTheLevelAndTheWonLevelLeadsBack) {
    const int levelSelect = host.scenes().buildList().indexOf("level_select");
    startLevel(levelSelect);
    frames(2);
    ASSERT_EQ(host.scenes().activeScene(), "level_select");
    EXPECT_TRUE(enabled("level1Button"));
    EXPECT_FALSE(enabled("level2Button")) << "a fresh game offers only the first level";

    press("1");
    ASSERT_TRUE(reach(1)) << "the first level's button loads build index 1";
    frames(2);
    // The fight itself is the pilot's test; here the level is cleared at a stroke.
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
    frames(2);
    GameObject* won = world.Find("levelWonPanel");
    ASSERT_NE(won, nullptr) << "the level-won panel shows";

    press("M");
    ASSERT_TRUE(reach(levelSelect)) << "the won panel's menu button goes back to the level select";
    frames(2);
    EXPECT_TRUE(enabled("level2Button")) << "the win unlocked the second level";
    EXPECT_FALSE(enabled("level3Button"));
}

}  // namespace
}  // namespace pb
