/*
 * Checks the lists a content folder declares in build.json and tags.json, and the rule for names
 * that point into the folder. BuildList::load is tried on the shared fixture folder and then, row
 * by row, on folders written for a single error. Both loaders are expected to report a bad entry
 * with its line and to keep the good ones.
 */
#include <gtest/gtest.h>

#include "engine/data/content_path.h"
#include "engine/scene/build_list.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

TEST(BuildList, GivesEachSceneItsIndex) {
    CollisionLayers layers;
    ContentRoot root(fixtureFolder(), layers);
    ContentErrors errors;
    BuildList list = BuildList::load(root, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.indexOf("menu"), 0);
    EXPECT_EQ(list.indexOf("level"), 1);
    // An unknown scene gives -1, and an index outside the list, on either side, gives an empty
    // name.
    EXPECT_EQ(list.indexOf("credits"), -1);
    EXPECT_EQ(list.name(1), "level");
    EXPECT_EQ(list.name(3), "");
    EXPECT_EQ(list.name(-1), "");
}

struct BuildListCase {
    const char* title;
    const char* buildJson;  // nullptr: no build.json at all
    int line;
    const char* message;
    // How many entries survive the error. With menu, level and menu again, the second menu is
    // dropped and 2 remain; a file that is not a list leaves 0.
    int soundScenes;
};

const BuildListCase kBuildListCases[] = {
    {"missing file", nullptr, 0, "file not found", 0},
    {"not a list", "{\"menu\": 0}", 1, "expected a list of scene names", 0},
    {"scene listed twice", "[\"menu\",\n \"level\",\n \"menu\"]", 3, "scene \"menu\" is listed twice", 2},
    {"scene without a file", "[\"menu\",\n \"credits\"]", 2, "scene \"credits\" has no file", 1},
    {"name that is not a string", "[\"menu\", 3]", 1, "expected a scene name, got the number 3", 1},
    {"name leading outside", "[\"../menu\"]", 1, "must stay inside the content folder", 0},
};

class BuildListErrorTest : public testing::TestWithParam<BuildListCase> {};

TEST_P(BuildListErrorTest, NamesTheFileAndLine) {
    const BuildListCase& c = GetParam();
    TempContent content;
    // Only menu and level exist as files, which is what makes "credits" a scene without one.
    content.write("scenes/menu.json", "{\"objects\": []}");
    content.write("scenes/level.json", "{\"objects\": []}");
    if (c.buildJson) content.write("build.json", c.buildJson);
    CollisionLayers layers;
    ContentRoot root(content.folder(), layers);
    ContentErrors errors;
    BuildList list = BuildList::load(root, errors);
    // Exactly one error, so a bad entry may not set off others.
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_EQ(errors[0].file, displayPath(content.folder() / "build.json"));
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
    EXPECT_EQ(list.size(), c.soundScenes);
}

// gtest allows only letters, digits and underscores here, so "missing file" becomes
// "missing_file". Titles must still differ after that.
INSTANTIATE_TEST_SUITE_P(Cases, BuildListErrorTest, testing::ValuesIn(kBuildListCases),
                         [](const testing::TestParamInfo<BuildListCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ContentNames, StayInsideTheContentFolder) {
    for (const char* good : {"level1", "effects/big_burst", "ui/world health bar"})
        EXPECT_FALSE(checkContentName(good)) << good;
    // Covers more than "..": absolute paths, empty and "." parts, a trailing slash, a backslash, a
    // drive letter and a control character are refused too.
    for (const char* bad :
         {"", "../x", "a/../../x", "/etc/passwd", "a//b", "./a", "a/", "a\\b", "C:x", "a\tb"})
        EXPECT_TRUE(checkContentName(bad)) << bad;
}

TEST(ContentTags, TheTagListIsChecked) {
    TempContent content;
    content.write("tags.json", "[\"Player\",\n \"Enemy\",\n \"Player\",\n 4]");
    CollisionLayers layers;
    ContentRoot root(content.folder(), layers);
    ContentErrors errors = root.loadTags();
    ASSERT_EQ(errors.size(), 2u) << joined(errors);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_NE(errors[0].message.find("\"Player\" is declared twice"), std::string::npos);
    EXPECT_EQ(errors[1].line, 4);
    EXPECT_TRUE(root.hasTag("Enemy"));
    // Known although the file does not declare it.
    EXPECT_TRUE(root.hasTag("Untagged"));
    EXPECT_FALSE(root.hasTag("Boss"));
}

}  // namespace
}  // namespace pb::test
