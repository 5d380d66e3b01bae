// Each saved key holds only what it means: a saved value out of its range is dropped for the key's
// default, with the player told and the file kept aside, and --set holds to the same ranges and
// types, setting everything it is given or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/headless_runs.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

using SavedRanges = test::HeadlessRuns;

// One entry written into a settings file, and whether it should still be there after the game has
// loaded it.
struct Saved {
    const char* key;
    const char* value;  // as the file writes it: an int, or a float with its point
    bool kept;
};

// Several rows sit on either side of a limit: a best health of 100 stays and 101 goes, and 0.0 is
// a valid effects volume but not a valid button scale. The last row shows that a key the game has
// no range for is left alone, even when negative.
constexpr Saved kSaved[] = {
    {"levelsUnlocked", "-1", false},
    {"coins", "-50.0", false},
    {"coins", "1e30", false},
    {"bestTime.level2", "-5.0", false},
    {"bestTime.level3", "61.5", true},
    {"bestHealth.level3", "101", false},
    {"bestHealth.level4", "100", true},
    {"optMusicVolume", "1e30", false},
    {"optEffectsVolume", "0.0", true},
    {"optButtonScale", "0.0", false},
    {"optButtonScale", "1.5", true},
    {"optLeftHanded", "2", false},
    {"gassyreferenceTXT", "7", false},
    {"firereferenceTXT", "2", true},
    {"MUTED", "1", true},
    {"ads", "9", false},
    {"transactionsPaidBelow", "0", false},
    {"someoneElsesKey", "-12345", true},
};

// Each entry is loaded twice from the same folder: the first run has to repair the file and tell
// the player, and the second has to find nothing left to repair.
TEST_F(SavedRanges, AValueOutOfItsRangeGivesWayToItsDefaultAndThePlayerIsTold) {
    for (const Saved& s : kSaved) {
        SCOPED_TRACE(std::string(s.key) + " = " + s.value);
        // The value is part of the name because some keys appear in several rows, and each row
        // needs a fresh folder.
        const std::string name = std::string(s.key) + s.value;
        const fs::path data = dir / name;
        fs::create_directories(data);
        // Beside progress that is in range, which must survive.
        const bool isFloat = std::string(s.value).find_first_of(".e") != std::string::npos;
        const std::string entry = std::string("\"") + s.key + "\": " + s.value;
        // When the row is about levelsUnlocked itself, its entry takes the place of the good one,
        // as the same key must not appear twice in one object.
        const std::string ints = std::string(s.key) == "levelsUnlocked" ? entry : "\"levelsUnlocked\": 4";
        // For coins = -50.0 this writes levelsUnlocked under ints and coins under floats; for
        // optLeftHanded = 2 both go under ints. The stream is a temporary, so the file is flushed
        // and closed before the game starts.
        std::ofstream(data / "settings.json")
            << R"({"version": 1, "ints": {)" << ints << (isFloat || ints == entry ? "" : ", " + entry)
            << R"(}, "floats": {)" << (isFloat ? entry : "") << "}}";
        for (int run = 1; run <= 2; ++run) {
            const auto result = play(name, "--frames 5");
            ASSERT_EQ(result.exitCode, 0) << result.output;
            const nlohmann::json state = dump(name);
            // A dropped key is missing from the dumped settings altogether, not stored with its
            // default.
            EXPECT_EQ(state["settings"].contains(s.key), s.kept) << state["settings"];
            if (std::string(s.key) != "levelsUnlocked") {
                EXPECT_EQ(state["settings"]["levelsUnlocked"], 4);
            }
            const bool told =
                state["log"].dump().find("notice shown: Some of your saved progress") != std::string::npos;
            // A notice on the second run would mean that the bad value was still in the file.
            EXPECT_EQ(told, !s.kept && run == 1) << state["log"];
        }
        // Counted after both runs, so a result of 1 also shows that the second run set no further
        // copy aside.
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(data))
            aside += entry.path().filename().string().starts_with("settings.json.damaged-");
        EXPECT_EQ(aside, s.kept ? 0 : 1);
    }
}

TEST_F(SavedRanges, SetKeepsTheKeysTypeAndRangeAndSetsAllOrNothing) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says;  // on a refusal
    };
    // 1e3 passes as the whole number 1000 and fails on the range, while 2.5 fails on the type. In
    // the coins=77 row the first setting is valid, yet it must not be saved once the second is
    // refused. All rows share one folder, so the accepted row has to stay last: the file it saves
    // would break the check that none exists.
    for (const Case& c : {Case{"--set levelsUnlocked=1e3", 2, "\"levelsUnlocked\" holds 0 to"},
                          Case{"--set levelsUnlocked=2.5", 2, "\"levelsUnlocked\" holds a whole number"},
                          Case{"--set levelsUnlocked=-1", 2, "\"levelsUnlocked\" holds 0 to"},
                          Case{"--set coins=-3", 2, "\"coins\" holds 0 to"},
                          Case{"--set optButtonScale=0", 2, "\"optButtonScale\" holds 0.75 to 1.5"},
                          Case{"--set whitereferenceTXT=7", 2, "\"whitereferenceTXT\" holds 0 to 2"},
                          Case{"--set coins=77 --set levelsUnlocked=99", 2, "\"levelsUnlocked\" holds 0 to"},
                          Case{"--set coins=300 --set levelsUnlocked=3.0", 0, nullptr}}) {
        SCOPED_TRACE(c.arguments);
        const auto result = play("set", std::string("--frames 2 ") + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        if (c.says) {
            EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
            EXPECT_FALSE(fs::exists(dir / "set" / "settings.json")) << "nothing may be saved";
            continue;
        }
        std::ifstream in(dir / "set" / "settings.json");
        const nlohmann::json saved = nlohmann::json::parse(in);
        // The argument was 300 without a point, so finding it under floats shows that the key
        // decides the type, not the way the number is written.
        EXPECT_EQ(saved["floats"]["coins"], 300.0) << "coins stay a float";
        EXPECT_EQ(saved["ints"]["levelsUnlocked"], 3) << "levelsUnlocked stays an int";
    }
}

// The first five new keys would fit, so a check made while saving would leave them in the file
// before the sixth was refused.
TEST_F(SavedRanges, SetChecksEveryKeyBeforeItSavesAny) {
    // Room for five more keys, and ten are asked for.
    std::string ints;
    // Builds "saved0":1 to "saved9994":1, with a comma before each entry but the first.
    for (int i = 0; i < 9'995; ++i) ints += (i ? ",\"saved" : "\"saved") + std::to_string(i) + "\":1";
    const std::string full = R"({"version": 1, "ints": {)" + ints + R"(}, "floats": {}})";
    fs::create_directories(dir / "many");
    std::ofstream(dir / "many" / "settings.json") << full;
    std::string sets;
    for (int i = 0; i < 10; ++i) sets += " --set new" + std::to_string(i) + "=1";
    const auto result = play("many", "--frames 2" + sets);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    std::ifstream in(dir / "many" / "settings.json");
    // The whole text is compared, so even a rewrite with the same values in another layout fails.
    // EXPECT_TRUE keeps a failure from printing two texts of over 100,000 characters.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == full) << "not one of them is saved";
}

}  // namespace
}  // namespace pb
