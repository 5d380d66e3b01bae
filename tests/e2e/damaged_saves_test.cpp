// Whatever stands where the saved settings live, the game starts, twice in a row, with the player's
// progress, and what it could not use is kept aside.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/headless_runs.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// A table of damages drives one test. Each row gets a data folder of its own with good progress as
// both the settings file and its backup, has its damage applied, and then sees the executable run
// twice on that folder. Both runs must report the same progress, and afterwards exactly one thing
// with the row's prefix must lie in the folder. Rows made from a fixture also have that copy
// compared byte for byte.
const fs::path kFixtures = PB_SOURCE_DIR "/tests/fixtures/damaged_saves";
// The user the unreadable file is hidden from when the tests run as root, who reads everything.
constexpr int kNobody = 65534;

// Rows fill the members in order, so one that sets a later member must spell out those before it:
// the unreadable file gives its fixture and told just to reach asAnotherUser.
struct Damage {
    const char* name;
    // Puts the damage in place in a folder that holds the progress as the backup and as the file.
    std::function<void(const fs::path&)> apply;
    const char* keptAside;          // the name the damaged thing is kept under, up to its time stamp
    const char* fixture = nullptr;  // the damaged file, when it is one of the fixtures
    bool told = true;               // the player hears that their progress was damaged
    bool asAnotherUser = false;
};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwriting is needed because the settings file already holds the progress when a row puts its
// damage there.
void copyFixture(const std::string& fixture, const fs::path& to) {
    fs::copy_file(kFixtures / fixture, to, fs::copy_options::overwrite_existing);
}

// Looks at names only, so folders and FIFOs count as well as files. The prefix
// "settings.json.damaged-" does not match "settings.json.bak.damaged-".
std::vector<fs::path> keptAside(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

class DamagedSavesTest : public HeadlessRuns {
protected:
    // Two runs in a row; each changes a setting, so each saves.
    void playTwice(const Damage& damage, const fs::path& data) {
        // Without root the prefix stays empty: the file's own mode, with no permissions at all,
        // already keeps its owner from reading it.
        const std::string prefix = damage.asAnotherUser && ::geteuid() == 0
                                       ? "setpriv --reuid=" + std::to_string(kNobody) +
                                             " --regid=" + std::to_string(kNobody) + " --clear-groups "
                                       : "";
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            const CommandResult result = runCommand(
                prefix +
                PB_EXECUTABLE " --headless --content " PB_SOURCE_DIR "/tests/fixtures/cli --frames 5" +
                " --data-dir " + data.string() + " --dump-state " + (data / "state.json").string() +
                " --set run=" + std::to_string(run));
            ASSERT_EQ(result.exitCode, 0) << result.output;
            std::ifstream in(data / "state.json");
            const nlohmann::json state = nlohmann::json::parse(in);
            // Where the settings file became a FIFO or a folder, these values can only come from
            // the backup.
            EXPECT_EQ(state["settings"]["levelsUnlocked"], 2) << state["settings"];
            EXPECT_EQ(state["settings"]["coins"], 250.5) << state["settings"];
            EXPECT_EQ(state["settings"]["run"], run);
            // Only the first run may speak of the damage. The second must find the folder in
            // order, so a notice there fails the row too.
            const bool told = state["log"].dump().find("notice shown") != std::string::npos;
            EXPECT_EQ(told, damage.told && run == 1) << state["log"];
        }
    }
};

TEST_F(DamagedSavesTest, TheGameStartsTwiceWithTheProgressAndKeepsTheDamageAside) {
    const auto damagedWith = [](const char* fixture) {
        return [fixture](const fs::path& data) { copyFixture(fixture, data / "settings.json"); };
    };
    const auto fixtureRow = [&](const char* name, const char* fixture) {
        return Damage{name, damagedWith(fixture), "settings.json.damaged-", fixture};
    };
    const Damage damages[] = {
        fixtureRow("a number past double", "number_past_double.json"),
        fixtureRow("a float member past double", "float_past_double.json"),
        fixtureRow("a key given twice", "key_twice.json"),
        fixtureRow("a key not UTF-8", "key_not_utf8.json"),
        {"nested 100,000 deep",
         [](const fs::path& data) {
             // The brackets balance, so the text is well-formed JSON and its depth is the trouble:
             // code that recurses once per level can run out of stack on it.
             std::ofstream(data / "settings.json")
                 << R"({"version": 1, "ints": {"deep": )" << std::string(100'000, '[')
                 << std::string(100'000, ']') << "}, \"floats\": {}}";
         },
         "settings.json.damaged-"},
        {"a FIFO",
         [](const fs::path& data) {
             // mkfifo fails on a name that exists, so the file goes first. Opening a FIFO for
             // reading normally waits for a writer, so a game that simply opened it would hang.
             fs::remove(data / "settings.json");
             ASSERT_EQ(::mkfifo((data / "settings.json").c_str(), 0644), 0);
         },
         "settings.json.damaged-"},
        {"a folder",
         [](const fs::path& data) {
             fs::remove(data / "settings.json");
             fs::create_directory(data / "settings.json");
         },
         "settings.json.damaged-"},
        {"an unreadable file",
         [](const fs::path& data) {
             // The copy comes before the permissions are taken away. The folder changes owner too,
             // because renaming a file or creating one beside it needs write access to the folder,
             // not to the file.
             copyFixture("number_past_double.json", data / "settings.json");
             fs::permissions(data / "settings.json", fs::perms::none);
             ::chown(data.c_str(), kNobody, kNobody);
             for (const auto& entry : fs::directory_iterator(data))
                 ::chown(entry.path().c_str(), kNobody, kNobody);
         },
         "settings.json.damaged-", "number_past_double.json", true, true},
        {"a folder as the temporary",
         [](const fs::path& data) { fs::create_directories(data / "settings.json.tmp" / "inside"); },
         "settings.json.tmp.damaged-", nullptr, false},
        {"a folder as the backup",
         [](const fs::path& data) {
             // The folder cannot be created while a file has its name. With something inside, it
             // cannot be removed like a plain file or an empty folder either.
             fs::remove(data / "settings.json.bak");
             fs::create_directories(data / "settings.json.bak" / "inside");
         },
         "settings.json.bak.damaged-", nullptr, false},
    };
    int row = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // The folder is numbered rather than named after the row, since row names contain spaces
        // and the path goes unquoted into the command.
        const fs::path data = dir / ("row" + std::to_string(++row));
        fs::create_directories(data);
        copyFixture("progress.json", data / "settings.json");
        copyFixture("progress.json", data / "settings.json.bak");
        damage.apply(data);
        playTwice(damage, data);
        // One match after two runs also shows that the second run set nothing further aside under
        // this name.
        const std::vector<fs::path> kept = keptAside(data, damage.keptAside);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_FALSE(fs::is_regular_file(data / "settings.json.tmp"));
        if (damage.fixture) {
            EXPECT_EQ(readText(kept[0]), readText(kFixtures / damage.fixture));
        }
    }
}

}  // namespace
}  // namespace pb::test
