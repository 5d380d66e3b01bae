// The whole campaign as a new player meets it: from a fresh installation through the main menu and
// the story into the first level, then level after level through the won panel's Next button, to
// the closing scene. The pilot plays the levels; a lost level is restarted from its panel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/level/level_order.h"
#include "game/pilot/pilot.h"
#include "support/level_session.h"

namespace pb {
namespace {

class CampaignRun : public test::LevelSession {
protected:
    bool shown(const char* panel) {
        GameObject* o = world.Find(panel);
        return o && o->activeInHierarchy();
    }
};

TEST_F(CampaignRun, ThePilotPlaysEveryLevelFromAFreshInstallationToTheClosingScene) {
    resetGameStatics();
    ASSERT_TRUE(host.scenes().loadFirst("main_menu").empty());
    Pilot pilot(7);
    frontend.driver = &pilot;
    std::set<std::string> won;
    int restarts = 0;
    long triedSince = 0;
    // A bound well past a campaign of slow clears and retries, so a stuck run fails rather than hangs.
    for (long frame = 0; frame < 60L * 60 * 240 && host.scenes().activeScene() != "campaign_complete";
         ++frame) {
        const std::string scene = host.scenes().activeScene();
        // A level that drags on is started afresh from the pause menu, as a player would.
        if (isLevelScene(scene) && frame - triedSince > 60L * 600 && !shown("levelWonPanel")) {
            ++restarts;
            triedSince = frame;
            press("P");
            press("R");
            continue;
        }
        if (frame % 30 != 0) {
            frames(1);
            continue;
        }
        if (scene == "main_menu") {
            press("Return");
        } else if (scene == "story") {
            press("P");
            press("Return");
        } else if (isLevelScene(scene) && shown("levelWonPanel")) {
            won.insert(scene);
            press("N");
            triedSince = frame;
        } else if (isLevelScene(scene) && shown("levelLostPanel")) {
            ++restarts;
            press("R");
            triedSince = frame;
        } else {
            frames(1);
        }
    }
    ASSERT_EQ(host.scenes().activeScene(), "campaign_complete")
        << won.size() << " levels won, " << restarts << " restarts";
    EXPECT_EQ(won.size(), 12u);
    EXPECT_EQ(host.settings()->GetInt("levelsUnlocked"), 13);
    EXPECT_EQ(host.settings()->GetInt("storySeen"), 1);
}

}  // namespace
}  // namespace pb
