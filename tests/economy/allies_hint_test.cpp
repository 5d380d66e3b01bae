// The Allies button is pointed out once in a player's life: the first time the coins reach the
// cheapest ally, for a few seconds or until the ally shop opens, and never again, also not in a later
// level.
#include <gtest/gtest.h>

#include "game/economy/allies_hint.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

class AlliesHintTest : public LevelSession {
protected:
    bool bubbleShown() {
        GameObject* bubble = world.Find("alliesBubble");
        return bubble && bubble->activeInHierarchy();
    }
};

TEST_F(AlliesHintTest, ShowsOnceWhenTheCoinsFirstReachAnAlly) {
    ASSERT_NO_FATAL_FAILURE(startLevel(1, 5));
    frames(30);
    EXPECT_FALSE(bubbleShown()) << "no ally within reach";
    shopManager::coins = 400;
    frames(2);
    EXPECT_TRUE(bubbleShown());
    EXPECT_EQ(host.settings()->GetInt(alliesHint::kShownKey), 1);
    frames(60 * 5);
    EXPECT_FALSE(bubbleShown()) << "gone after its few seconds";

    ASSERT_NO_FATAL_FAILURE(startLevel(2, 400));
    frames(30);
    EXPECT_FALSE(bubbleShown()) << "once only";
}

TEST_F(AlliesHintTest, OpeningTheAllyShopAnswersIt) {
    ASSERT_NO_FATAL_FAILURE(startLevel(1, 400));
    frames(2);
    ASSERT_TRUE(bubbleShown());
    alliesHint* hint = world.FindObjectOfType<alliesHint>();
    ASSERT_NE(hint, nullptr);
    GameObject* panel = hint->panel.get();
    ASSERT_NE(panel, nullptr) << "the hint knows the ally shop's panel";
    panel->SetActive(true);
    frames(2);
    EXPECT_FALSE(bubbleShown()) << "the bubble would cover the open shop's edge";
}

}  // namespace
}  // namespace pb::test
