/*
 * Exercises two layers of name lookup. closestName takes a list and picks the name a typo could
 * have meant, or nothing. NameCatalogue keeps lists by kind, with sprite states also filed under
 * their recipe, and problem turns an unknown name into a message that carries a suggestion when
 * one is near. No message means either that the name is known or that there is nothing to check it
 * against.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/closest_name.h"
#include "engine/data/name_catalogue.h"

namespace pb {
namespace {

struct Nearest {
    const char* name;
    const char* expected;  // "" for no suggestion
};

class ClosestName : public testing::TestWithParam<Nearest> {};

TEST_P(ClosestName, SuggestsOnlyWhatATypoWouldExplain) {
    // The order matters: "level4" is one letter from both level1 and level2, and level1 stands
    // first. "A" and "Z" give "B" one-letter neighbours that must still be refused.
    const std::vector<std::string> names = {"floor",  "idle", "level1", "level2",
                                            "Return", "A",    "Z",      "playerBullet"};
    auto closest = closestName(GetParam().name, names);
    EXPECT_EQ(closest.value_or(""), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Typos, ClosestName,
                         testing::Values(Nearest{"flor", "floor"},     // a letter left out
                                         Nearest{"idel", "idle"},      // two letters swapped
                                         Nearest{"RETURN", "Return"},  // case
                                         Nearest{"level4", "level1"},  // a tie goes to the first
                                         Nearest{"playrBulet", "playerBullet"},
                                         Nearest{"B", ""},           // one letter is any other
                                         Nearest{"nosuchclip", ""},  // nothing near
                                         Nearest{"wall", ""}));

TEST(NameCatalogue, ChecksOnlyTheKindsItWasGivenAndStatesWithinTheirRecipe) {
    NameCatalogue names;
    names.set(NameKind::SpriteRecipe, {"floor", "player"});
    names.set(NameKind::SpriteState, {"idle", "walk"}, "player");
    // The last argument makes this kind match loosely, so "left_shift" finds "Left Shift". Scenes
    // are set without it, so "Level1" is a problem.
    names.set(NameKind::Key, {"Space", "Left Shift"}, {}, true);
    names.set(NameKind::Scene, {"main_menu", "level1"});

    EXPECT_EQ(names.problem(NameKind::SpriteRecipe, "flor"),
              "no sprite recipe \"flor\" in sprites/ (did you mean \"floor\"?)");
    EXPECT_EQ(names.problem(NameKind::SpriteState, "wlak", "player"),
              "sprite recipe \"player\" has no state \"wlak\" (did you mean \"walk\"?)");
    EXPECT_FALSE(names.problem(NameKind::SpriteState, "walk", "player"));
    EXPECT_FALSE(names.problem(NameKind::SpriteState, "anything", "floor")) << "floor's states are not known";
    EXPECT_FALSE(names.problem(NameKind::SpriteRecipe, "")) << "an empty name is none";
    EXPECT_FALSE(names.problem(NameKind::Clip, "whatever")) << "no clips were given";
    EXPECT_FALSE(names.problem(NameKind::Key, "left_shift")) << "keys are read loosely";
    EXPECT_TRUE(names.problem(NameKind::Scene, "Level1")) << "scene names are exact";
    EXPECT_EQ(names.indexOf(NameKind::Scene, "level1"), 1);
    EXPECT_EQ(names.size(NameKind::Scene), 2);
    // A kind that was never set reports -1, which keeps it apart from a count.
    EXPECT_EQ(names.size(NameKind::Clip), -1);
}

}  // namespace
}  // namespace pb
