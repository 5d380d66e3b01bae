/*
 * Checks the table that says which physics layers touch, in three ways: loaded from the shipped
 * file, built up in code, and loaded from faulty files. Faulty text is written as layers.json into
 * a folder of the running test, loaded, and the returned errors are joined into one string to
 * search. Throughout, the relation has to read the same in both directions, and a load that fails
 * has to leave the table as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/physics/collision_layers.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

class CollisionLayersTest : public testing::Test {
protected:
    // The folder carries the name of the running test, so tests of this fixture running side by
    // side do not overwrite each other's file.
    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("layers-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call replaces the text of the call before. The temporary stream is closed at the end of
    // its statement, so the file is complete when the path is returned. Binary mode keeps each
    // line break as a single character on every platform.
    fs::path write(const std::string& text) {
        fs::path file = dir / "layers.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    fs::path dir;
};

// Puts each error on a line of its own, so an empty result means no errors and a search may span
// two errors that follow one another.
std::string allText(const ContentErrors& errors) {
    std::string text;
    for (const ContentError& e : errors) text += e.text() + "\n";
    return text;
}

TEST_F(CollisionLayersTest, ShippedTableSaysWhichLayersTouch) {
    CollisionLayers layers;
    // Compared as text rather than as a count, so a failure prints the problems found in the
    // shipped file.
    ASSERT_EQ(allText(layers.load(PB_SOURCE_DIR "/content/layers.json")), "");
    struct Case {
        const char* a;
        const char* b;
        bool touches;
    };
    // Each pair is listed in one direction only; the loop over all layers further down covers the
    // other.
    const Case cases[] = {
        {"PlayerShot", "Enemy", true},       {"PlayerShot", "Wall", true},  {"PlayerShot", "Player", false},
        {"PlayerShot", "PlayerShot", false}, {"PlayerShot", "Ally", false}, {"EnemyShot", "Player", true},
        {"EnemyShot", "Ally", true},         {"EnemyShot", "Wall", true},   {"EnemyShot", "Enemy", false},
        {"Pickup", "Player", true},          {"Pickup", "Enemy", false},    {"Pickup", "Default", false},
        {"Player", "Enemy", true},           {"UI", "Default", false},      {"UI", "Player", false},
    };
    for (const Case& c : cases) {
        auto a = layers.find(c.a), b = layers.find(c.b);
        // Both names must be found before the results are dereferenced, and a layer renamed in the
        // file is reported by name.
        ASSERT_TRUE(a && b) << c.a << " " << c.b;
        EXPECT_EQ(layers.touches(*a, *b), c.touches) << c.a << " / " << c.b;
    }
    for (int a = 0; a < layers.count(); ++a)
        for (int b = 0; b < layers.count(); ++b)
            EXPECT_EQ(layers.touches(a, b), layers.touches(b, a))
                << layers.name(a) << " / " << layers.name(b);
}

TEST_F(CollisionLayersTest, TableInCodeStartsWithDefaultTouchingEverything) {
    CollisionLayers layers;
    EXPECT_EQ(layers.name(0), "Default");
    const int wall = layers.add("Wall");
    // Adding a name again returns the index it already has and makes no second layer.
    EXPECT_EQ(layers.add("Wall"), wall);
    EXPECT_TRUE(layers.touches(0, wall));
    layers.setTouches(wall, 0, false);
    // Set as (wall, 0) and read as (0, wall), so one call must change both directions.
    EXPECT_FALSE(layers.touches(0, wall));
    // The bit masks have to agree with touches(): the bit of the wall is gone from the mask of
    // layer 0.
    EXPECT_EQ(layers.maskBits(0) & layers.categoryBits(wall), 0);
    // Default and Wall are in already, so this adds indices 2 to 15 and fills all 16 places. The
    // next add has no room and returns -1.
    for (int i = layers.count(); i < CollisionLayers::kMaxLayers; ++i)
        layers.add("extra" + std::to_string(i));
    EXPECT_EQ(layers.add("one too many"), -1);
}

TEST_F(CollisionLayersTest, BadFilesNameTheFileTheLineAndTheProblem) {
    std::string tooMany = R"({"layers": ["Default")";
    // "Default" and L1 to L16 make 17 names, one more than fit.
    for (int i = 1; i <= CollisionLayers::kMaxLayers; ++i) tooMany += ", \"L" + std::to_string(i) + "\"";
    tooMany += R"(], "touch": {}})";
    // expected is a fragment that has to occur somewhere in the joined errors, so a row can leave
    // out the file and line where they do not matter.
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"broken json", "{\n  \"layers\": [\"Default\",\n  \"touch\" {}\n}", "layers.json:3:"},
        {"a key given twice", "{\"layers\": [\"Default\"],\n \"touch\": {},\n \"touch\": {}}",
         "layers.json:3:"},
        {"not an object", "[1, 2]", "layers.json:1: expected an object"},
        {"unknown key", "{\"layers\": [\"Default\"],\n \"tuoch\": {}}",
         "layers.json:2: unknown key \"tuoch\""},
        {"no layers", "{\"touch\": {}}", "\"layers\" must be a non-empty list"},
        {"Default not first", "{\"layers\": [\"Player\", \"Default\"], \"touch\": {}}",
         "first layer must be \"Default\""},
        {"a number for a name", "{\"layers\": [\"Default\",\n 7], \"touch\": {}}",
         "layers.json:2: layer 1 must be a non-empty name, not the number 7"},
        {"listed twice", "{\"layers\": [\"Default\", \"Wall\",\n \"Wall\"], \"touch\": {}}",
         "layers.json:2: layer \"Wall\" is listed twice"},
        {"too many", tooMany, "more than 16 layers"},
        {"no touch", "{\"layers\": [\"Default\"]}", "\"touch\" must be an object"},
        {"touch of an unknown layer", "{\"layers\": [\"Default\"],\n \"touch\": {\n \"Ghost\": []}}",
         "layers.json:3: \"touch\" names unknown layer \"Ghost\""},
        {"touching an unknown layer",
         "{\"layers\": [\"Default\", \"Wall\"],\n \"touch\": {\n \"Wall\": [\"Default\",\n \"Wal\"]}}",
         "layers.json:4: layer \"Wall\" touches unknown layer \"Wal\""},
        {"touch not a list", "{\"layers\": [\"Default\"], \"touch\": {\"Default\": \"Default\"}}",
         "must be a list"},
        {"every problem of the file",
         "{\"layers\": [\"Default\", \"Wall\"],\n \"touch\": {\n \"Wall\": [\"Wal\"],\n \"Gost\": []}}",
         "layers.json:3: layer \"Wall\" touches unknown layer \"Wal\"\n" +
             (dir / "layers.json").generic_string() + ":4: \"touch\" names unknown layer \"Gost\""},
    };
    for (const Case& c : cases) {
        CollisionLayers layers;
        // Put in before the load so that its survival can be checked afterwards.
        layers.add("Kept");
        const ContentErrors errors = layers.load(write(c.text));
        const std::string error = allText(errors);
        // Has to stop the test here, because errors.front() below needs at least one entry.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(errors.front().file, (dir / "layers.json").generic_string()) << c.what;
        EXPECT_TRUE(layers.find("Kept")) << c.what << ": a failed load keeps the table in use";
    }
    CollisionLayers layers;
    // Nothing was written under this name; the folder exists but the file does not, and that too
    // comes back as an error in the list.
    const std::string error = allText(layers.load(dir / "missing.json"));
    EXPECT_NE(error.find("missing.json: file not found"), std::string::npos) << error;
}

}  // namespace
}  // namespace pb
