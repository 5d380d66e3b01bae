// Where the level-won panel and the main menu's Play lead: levels are found in build order past the
// menus, and the clock reads in minutes and seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/level_order.h"
#include "game/level/level_won_screen.h"

namespace pb {
namespace {

TEST(LevelOrder, OnlyLevelAndItsNumberNameALevel) {
    for (const char* level : {"level1", "level3", "level12"}) EXPECT_TRUE(isLevelScene(level)) << level;
    for (const char* menu : {"level", "level_select", "levels", "level2b", "main_menu", "", "1"})
        EXPECT_FALSE(isLevelScene(menu)) << menu;
}

TEST(LevelOrder, TheNextLevelIsTheFollowingLevelSceneInBuildOrder) {
    const std::vector<std::string> order{"main_menu", "level1", "level2", "level_select", "level3", "story"};
    struct Case {
        int from, next;
    };
    for (Case c : {Case{1, 2}, Case{2, 4}, Case{0, 1}, Case{4, -1}, Case{5, -1}, Case{9, -1}, Case{-1, 1}})
        EXPECT_EQ(nextLevelIndex(order, c.from), c.next) << "from " << c.from;
}

TEST(LevelOrder, PlayCarriesOnAtTheFurthestUnlockedLevel) {
    const std::vector<std::string> order{"main_menu", "level1", "level2", "level_select", "level3", "story"};
    struct Case {
        int unlocked, level;
    };
    // "levelsUnlocked" counts the levels open, as the level select shows them; past the last it
    // still means the last.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{4, 4}, Case{99, 4}, Case{0, 1}, Case{-7, 1}})
        EXPECT_EQ(furthestUnlockedLevelIndex(order, c.unlocked), c.level) << "unlocked " << c.unlocked;
    EXPECT_EQ(furthestUnlockedLevelIndex({"main_menu", "story"}, 3), -1) << "a build without levels";
}

TEST(LevelWonClock, ReadsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(levelWonScreen::clockText(0), "0:00");
    EXPECT_EQ(levelWonScreen::clockText(9.99), "0:09");
    EXPECT_EQ(levelWonScreen::clockText(65), "1:05");
    EXPECT_EQ(levelWonScreen::clockText(3725), "62:05");
    EXPECT_EQ(levelWonScreen::clockText(-3), "0:00");
}

}  // namespace
}  // namespace pb
