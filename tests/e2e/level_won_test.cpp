// The level-won panel leads on: its Next button loads the following level, and after the last level
// it leads to the closing scene and from there to the main menu. Levels are cleared at a stroke;
// the fight itself is the pilot's test.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/ui/text.h"
#include "support/level_session.h"

namespace pb {
namespace {

class LevelWonLeadsOn : public test::LevelSession {
protected:
    bool reach(const std::string& scene) {
        for (int i = 0; i < 3600 && host.scenes().activeScene() != scene; ++i) frames(1);
        return host.scenes().activeScene() == scene;
    }
    void clearLevel() {
        for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
            for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
    }
    // A label on the won panel, by the names of the objects down to it.
    std::string text(std::initializer_list<const char*> path) {
        GameObject* o = world.Find("levelWonPanel");
        for (const char* name : path) o = o ? o->FindChild(name) : nullptr;
        return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<missing>";
    }
    bool wonShown() {
        GameObject* panel = world.Find("levelWonPanel");
        return panel && panel->activeSelf();
    }
};

TEST_F(LevelWonLeadsOn, TheWonPanelShowsTheLevelsTimeAndCoinsAndNextLoadsTheFollowingLevel) {
    startLevel(1, 40);
    frames(120);
    shopManager::coins += 12.5f;  // a kill
    frames(1);
    shopManager::coins -= 30;  // an ally bought: spending is not taken off what came in
    frames(59);
    EXPECT_FALSE(wonShown());
    clearLevel();
    frames(2);
    ASSERT_TRUE(wonShown());
    EXPECT_EQ(text({"levelWonPanelCard", "wonTimeText"}), "Time  0:03");
    EXPECT_EQ(text({"levelWonPanelCard", "wonCoinsText"}), "Coins earned  $12.5");
    EXPECT_EQ(text({"levelWonPanelCard", "wonNextButton", "Label"}), "Next level");
    frames(120);
    EXPECT_EQ(text({"levelWonPanelCard", "wonTimeText"}), "Time  0:03") << "the clock stops at the win";
    shopManager::coins += 200;  // the panel's advert, watched to the end
    frames(1);
    EXPECT_EQ(text({"levelWonPanelCard", "wonCoinsText"}), "Coins earned  $212.5   +$200")
        << "said as it pays";
    frames(160);
    EXPECT_EQ(text({"levelWonPanelCard", "wonCoinsText"}), "Coins earned  $212.5");

    press("N");
    ASSERT_TRUE(reach("level2"));
}

// The in-level gun shop's N and M buy the speed gun and the chainsaw; with the won panel opened
// over the shop those keys are its Next and Menu only.
TEST_F(LevelWonLeadsOn, TheWonPanelsKeysBuyNothingInTheGunShopLeftOpenUnderIt) {
    struct Case {
        const char* key;
        const char* gunKey;
        const char* leadsTo;
    };
    for (const Case& c :
         {Case{"N", "speedreferenceTXT", "level2"}, Case{"M", "chainsawreferenceTXT", "level_select"}}) {
        startLevel(1, 20000);
        frames(2);
        press("G");
        ASSERT_TRUE(world.Find("gunShopPanel")) << "the shop is open";
        clearLevel();
        frames(2);
        ASSERT_TRUE(wonShown());

        press(c.key);
        EXPECT_EQ(shopManager::coins, 20000) << c.key;
        EXPECT_NE(host.settings()->GetInt(c.gunKey, 0), 2) << c.key << " bought a gun";
        EXPECT_TRUE(reach(c.leadsTo)) << c.key << " left us in " << host.scenes().activeScene();
    }
}

TEST_F(LevelWonLeadsOn, WinningTheLastLevelLeadsToTheClosingSceneAndOnToTheMainMenu) {
    host.settings()->SetFloat("campaignTime", 600);
    host.settings()->SetFloat("campaignCoins", NAN);  // a damaged figure counts as none
    startLevel(host.scenes().buildList().indexOf("level12"));
    frames(2);
    shopManager::coins += 50;
    frames(58);
    clearLevel();
    frames(2);
    ASSERT_TRUE(wonShown());
    EXPECT_EQ(text({"levelWonPanelCard", "wonNextButton", "Label"}), "Finish");
    EXPECT_EQ(text({"levelWonPanelCard", "wonCampaignText"}),
              "Campaign:  Total time  10:01   \u00b7   Coins earned  $50");

    press("N");
    ASSERT_TRUE(reach("campaign_complete"));
    frames(2);
    const std::string summary = world.Find("summaryText")->GetComponent<Text>()->text;
    EXPECT_EQ(summary.substr(0, summary.find('\n')), "Total time  10:01   \u00b7   Coins earned  $50");
    EXPECT_NE(summary.find("Level 1  -      Level 2  -"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Level 12  0:01  "), std::string::npos) << summary;
    press("M");
    ASSERT_TRUE(reach("main_menu"));
}

}  // namespace
}  // namespace pb
