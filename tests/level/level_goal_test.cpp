// The shipped levels as they start: a banner says which level it is and what wins it, then goes;
// on a first go at level 1 an arrow shows the way to the nearest pack until one breaks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/guide_arrow.h"
#include "engine/ui/text.h"
#include "game/level/level_records.h"
#include "game/shared/hostile_tags.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

// Loads shipped scenes by name through the session's host, runs a few frames, and looks at what
// the world then holds. Tests call start first, then banner or guide, which search the world
// afresh on each call and give null once the object is gone, so no pointer is held across the
// frames that may remove it. A fatal failure inside start ends only start, so callers wrap it
// again to stop the test itself.
class LevelGoalTest : public LevelSession {
protected:
    void start(const std::string& scene) {
        ASSERT_NO_FATAL_FAILURE(startLevel(host.scenes().buildList().indexOf(scene)));
        frames(2);
    }
    GameObject* banner() { return world.Find("levelGoal"); }
    GuideArrow* guide() {
        GameObject* o = world.Find("packGuide");
        return o ? o->GetComponent<GuideArrow>() : nullptr;
    }
};

// The text is compared whole, line break included; the arena's has a single line and no level
// number.
struct GoalCase {
    const char* scene;
    const char* text;
};

TEST_F(LevelGoalTest, EachKindOfLevelSaysWhatWinsItForTwoSeconds) {
    for (const GoalCase& c :
         {GoalCase{"level1", "Level 1\nBreak the 3 packs"}, GoalCase{"level4", "Level 4\nSurvive 6 waves"},
          GoalCase{"level8", "Level 8\nSurvive 8 waves"},
          GoalCase{"level12", "Level 12\nBring down the boss"},
          GoalCase{"arena", "Survive as long as you can"}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_NO_FATAL_FAILURE(start(c.scene));
        ASSERT_NE(banner(), nullptr);
        EXPECT_EQ(banner()->GetComponent<Text>()->text, c.text);
        // The two frames from start count too: 102 frames at 60 a second make 1.7 s, and the 25
        // after them bring it to 127, about 2.1 s.
        frames(100);
        EXPECT_NE(banner(), nullptr) << "still up at 1.7 s";
        frames(25);
        EXPECT_EQ(banner(), nullptr) << "gone after 2 s";
    }
}

TEST_F(LevelGoalTest, TheFirstGoAtLevelOneHasAnArrowToTheNearestPackUntilOneBreaks) {
    ASSERT_NO_FATAL_FAILURE(start("level1"));
    ASSERT_NE(guide(), nullptr);
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    std::optional<GuideArrow::Arrow> arrow = guide()->arrow({1920, 1080}, 1);
    ASSERT_TRUE(arrow);
    GameObject* nearest = nullptr;
    // The strict comparison keeps the first pack found when two are equally far.
    for (GameObject* pack : world.tagged(kPowerPacksTag))
        if (!nearest || (pack->position() - player->position()).length() <
                            (nearest->position() - player->position()).length())
            nearest = pack;
    const Vec2 way = (nearest->position() - player->position()).normalized();
    EXPECT_NEAR(arrow->direction.x, way.x, 0.05f);
    // A pack straight above the player gives way.y = 1, so the arrow's y must be about -1.
    EXPECT_NEAR(arrow->direction.y, -way.y, 0.05f) << "screen y runs down";

    press("Escape");
    EXPECT_FALSE(guide()->arrow({1920, 1080}, 1)) << "not over the pause menu";
    press("Escape");
    EXPECT_TRUE(guide()->arrow({1920, 1080}, 1));

    // Destroying the pack stands in for shooting it; the frames let the level notice before the
    // guide is looked up again.
    world.Destroy(nearest);
    frames(2);
    EXPECT_EQ(guide(), nullptr) << "a pack broken: the player knows now";
}

TEST_F(LevelGoalTest, ALevelClearedBeforeHasNoArrow) {
    // The clear is recorded before the scene loads, so it is already in the settings when the
    // level starts.
    recordClear(*host.settings(), "level1", 80, 60);
    ASSERT_NO_FATAL_FAILURE(start("level1"));
    EXPECT_EQ(guide(), nullptr);
    EXPECT_NE(banner(), nullptr) << "the goal is still said";
}

}  // namespace
}  // namespace pb::test
