// One misspelt name in a copy of the shipped content, of each kind a content file names: the checker
// and the game both refuse it, saying where it is, what it is and what was probably meant.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Copies the content folder, swaps one piece of text in one file of the copy, then runs the
// checker and the game on it as child processes. Each row of the table feeds a parameterised
// fixture, which does the damage and reports the line it fell on. The test turns that line into
// the expected file and line prefix and wants the object, the bad name and the hint on the same
// output line. The damage must come before both runs, because they read the altered folder. The
// folder's name comes from the row's kind, so two rows must not share one.
struct Misspelling {
    const char* kind;
    const char* file;    // in the content folder
    const char* right;   // the first occurrence of this text in the file ...
    const char* wrong;   // ... becomes this
    const char* scene;   // a scene the game starts in that reaches the file
    const char* object;  // how the error names the object (or the place in an animator controller)
    const char* bad;     // the bad name as the error quotes it
    const char* hint;    // what the error suggests
};

// GoogleTest prints a parameter through this operator, so a failing case shows its kind instead of
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Misspelling& m) {
    return out << m.kind;
}

// A file that cannot be opened reads as an empty string, as the iterators meet the end at once;
// damage() then reports its text as not found.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    // Stays -1 unless the shell exited normally. Real exit codes run from 0 to 255, so -1 cannot
    // pass for one.
    int exitCode = -1;
    std::string output;
};

// Blocks until the command has ended, so the output file is complete when it is read back. The
// `2>&1` comes after the redirection, which puts errors in the same file as normal output.
Outcome run(const std::string& command, const fs::path& outputFile) {
    // This is a wait status, not an exit code: on Linux an exit with 1 comes back as 256, so it
    // has to go through the macros below.
    const int status = std::system((command + " > " + outputFile.string() + " 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(outputFile)};
}

class MisspeltName : public testing::TestWithParam<Misspelling> {
protected:
    // A copy of the content with the one change; returns the line the change is on.
    int damage(const Misspelling& m) {
        // Leftovers of an earlier run go first, since a copy without an overwrite option fails on
        // files that already exist.
        fs::remove_all(folder);
        fs::copy(PB_SOURCE_DIR "/content", folder, fs::copy_options::recursive);
        const fs::path file = folder / m.file;
        std::string text = readText(file);
        const size_t at = text.find(m.right);
        // A fatal assertion needs a function returning void, so this one only records the failure.
        // The 0 returned next is no real line, as lines start at 1, and it trips the caller's
        // ASSERT_GT.
        EXPECT_NE(at, std::string::npos) << m.right << " is not in " << m.file;
        if (at == std::string::npos) return 0;
        text.replace(at, std::string(m.right).size(), m.wrong);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before either program starts.
        std::ofstream(file) << text;
        return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    }

    fs::path folder = fs::path(testing::TempDir()) / ("misspelt-" + std::string(GetParam().kind));
};

TEST_P(MisspeltName, StopsTheCheckerAndTheGameWithWhereWhatAndASuggestion) {
    const Misspelling& m = GetParam();
    const int line = damage(m);
    ASSERT_GT(line, 0);
    const std::string where = (folder / m.file).generic_string() + ":" + std::to_string(line) + ": ";

    // Both outputs and the game's data folder lie inside the copy, so they can only be written
    // after damage(), which empties it.
    const Outcome check = run(std::string(PB_SCENE_CHECK) + " " + folder.string(), folder / "check.txt");
    const Outcome game =
        run(std::string(PB_EXECUTABLE) + " --headless --frames 5 --content " + folder.string() + " --scene " +
                m.scene + " --data-dir " + (folder / "data").string(),
            folder / "game.txt");
    for (const auto& [who, result] : {std::pair{"pb_scene_check", check}, std::pair{"the game", game}}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(result.exitCode, 1);
        // All on the one line of the error.
        const size_t start = result.output.find(where);
        // Fatal, because the substr below needs a valid start. It ends the whole test, so a
        // checker without the line also keeps the game's output from being examined.
        ASSERT_NE(start, std::string::npos) << result.output;
        // If the error is the last output and has no newline, the length comes out larger than the
        // rest of the text and substr stops at its end.
        const std::string error = result.output.substr(start, result.output.find('\n', start) - start);
        EXPECT_THAT(error, HasSubstr(m.object));
        EXPECT_THAT(error, HasSubstr(m.bad));
        EXPECT_THAT(error, HasSubstr(m.hint));
    }
}

// Each text to replace must match its file exactly, spaces and quotes included, so reformatting a
// content file can break a row. The kind also becomes the test's name, so it may hold only
// letters, digits and underscores. The BuildIndex row swaps a whole binding for the number 40 and
// expects a list of 23 scenes, so a change in that list's length changes the row too.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, MisspeltName,
    testing::Values(
        Misspelling{"SpriteRecipe", "scenes/main_menu.json", "\"recipe\": \"floor\"", "\"recipe\": \"flor\"",
                    "main_menu", "object \"floor\"", "\"flor\"", "did you mean \"floor\"?"},
        Misspelling{"SpriteState", "scenes/main_menu.json", "\"state\": \"idle\"", "\"state\": \"idel\"",
                    "main_menu", "object \"hero\"", "\"idel\"", "did you mean \"idle\"?"},
        Misspelling{"Clip", "templates/allies/spiny.json", "\"spinyLaugh\"", "\"spinyLagh\"", "level1",
                    "object \"laughRange\"", "\"spinyLagh\"", "did you mean \"spinyLaugh\"?"},
        Misspelling{"Controller", "templates/player/player.json", "\"controller\": \"player\"",
                    "\"controller\": \"playr\"", "level1", "object \"player\"", "\"playr\"",
                    "did you mean \"player\"?"},
        Misspelling{"ControllerShowingAStateTheSpriteLacks", "templates/player/player.json",
                    "\"controller\": \"player\"", "\"controller\": \"clown\"", "level1", "object \"player\"",
                    "sprite state \"chop\"", "sprite recipe \"player\" has no state \"chop\""},
        Misspelling{"ControllerState", "animators/player.json", "\"to\": \"walk\"", "\"to\": \"wlak\"",
                    "main_menu", "state \"idle\" transition", "\"wlak\"", "did you mean \"walk\"?"},
        Misspelling{"ControllerTrigger", "animators/player.json", "\"trigger\": \"shooting\" }",
                    "\"trigger\": \"shootng\" }", "main_menu", "state \"idle\" transition", "\"shootng\"",
                    "did you mean \"shooting\"?"},
        Misspelling{"ControllerParameter", "animators/player.json", "\"param\": \"isDefending\"",
                    "\"param\": \"isDefendng\"", "main_menu", "state \"idle\" transition", "\"isDefendng\"",
                    "did you mean \"isDefending\"?"},
        Misspelling{"Key", "scenes/main_menu.json", "\"key\": \"Return\"", "\"key\": \"Retrun\"", "main_menu",
                    "object \"play\"", "\"Retrun\"", "did you mean \"Return\"?"},
        Misspelling{"SceneLink", "scenes/main_menu.json", "\"arg\": \"credits\"", "\"arg\": \"credts\"",
                    "main_menu", "object \"creditsButton\"", "\"credts\"", "did you mean \"credits\"?"},
        Misspelling{"PadButton", "templates/ui/fire_button.json", "\"padButton\": \"RightTrigger\"",
                    "\"padButton\": \"RightTriger\"", "level1", "object \"", "\"RightTriger\"",
                    "did you mean \"righttrigger\"?"},
        Misspelling{"SceneInABinding", "scenes/level_select.json", "{\"scene\": \"main_menu\"}",
                    "{\"scene\": \"mainmenu\"}", "level_select", "object \"backButton\"", "\"mainmenu\"",
                    "did you mean \"main_menu\"?"},
        Misspelling{"BuildIndex", "scenes/main_menu.json", "{\"scene\": \"level_select\"}", "40", "main_menu",
                    "object \"menu\"", "build index 40", "lists 23 scenes (0 to 22)"},
        Misspelling{"Tag", "templates/enemies/butterfly.json", "\"tag\": \"Enemy\"", "\"tag\": \"Enemmy\"",
                    "level1", "object \"", "\"Enemmy\"", "did you mean \"Enemy\"?"},
        Misspelling{"Layer", "templates/level/power_pack.json", "\"layer\": \"Enemy\"",
                    "\"layer\": \"Enemi\"", "level1", "object \"", "\"Enemi\"", "did you mean \"Enemy\"?"},
        Misspelling{"TemplatePath", "scenes/level1.json", "\"level/rig\"", "\"level/rgi\"", "level1",
                    "object at objects[0]", "\"level/rgi\"", "did you mean \"level/rig\"?"}),
    [](const testing::TestParamInfo<Misspelling>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace pb
