/*
 * Checks that the settings store keeps typed values in memory and gets them to disk so that a
 * failure or a kill costs no more than the changes not yet saved. Values are set, then written
 * either at once by save() or by tick() once the oldest change has waited long enough, with
 * flush() waiting for that delayed write. Most tests then open a second store over the same folder
 * and load it, because only a fresh load shows what the disk holds. A load prefers the main file,
 * falls back to the backup, and sets damaged files aside. The later tests make writes fail, kill
 * the saving process, and check the read-only mode and the rules for values.
 */
#include "engine/platform/settings_store.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string readText(const fs::path& path) {
    // Read in binary so that comparisons are byte for byte. A file that cannot be opened reads as
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Collects the files a load has set aside. Directory order is unspecified, so the result is sorted
// to let tests index into it.
std::vector<fs::path> damagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every save renames a new file into place, so a changed inode number means a write happened.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    // A missing file gives 0.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Compares floats by their bits, since -0.0 == 0.0 would hide a lost sign. Two values of different
// type are unequal even when the numbers agree, so the int 1 does not match the float 1.
bool sameBits(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 0) return std::get<int>(a) == std::get<int>(b);
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

// Gives each test its own temporary folder and captures the log in memory, so that messages can be
// searched as text.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pb-settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // buffer; the pattern then holds the real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The data folder is named but not created. Most tests go straight to a save, so the store
        // has to create it.
        folder_ = root_ / "data";
        previousLogger_ = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>(
            "settings-test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log_));
        spdlog::set_default_logger(logger);
    }

    void TearDown() override {
        // The capturing logger writes into log_, so the old logger must be back in place before
        // the fixture and its stream are destroyed.
        spdlog::set_default_logger(previousLogger_);
        // The error code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The text grows through the whole test and is not cleared between the cases of a loop.
    std::string log() const { return log_.str(); }
    fs::path mainFile(const fs::path& folder) const { return folder / "settings.json"; }

    fs::path root_;
    fs::path folder_;
    std::ostringstream log_;
    std::shared_ptr<spdlog::logger> previousLogger_;
};

TEST_F(SettingsStoreTest, KeysKeepTheirType) {
    SettingsStore store(folder_);
    EXPECT_EQ(store.GetInt("levelsUnlocked"), 0);
    EXPECT_EQ(store.GetInt("levelsUnlocked", 1), 1);
    EXPECT_FALSE(store.HasKey("levelsUnlocked"));

    store.SetInt("levelsUnlocked", 3);
    store.SetFloat("coins", 12.5f);
    EXPECT_EQ(store.GetInt("levelsUnlocked", 7), 3);
    // The key exists but holds an int, so asking for a float gives the caller's default and not a
    // converted 3.
    EXPECT_EQ(store.GetFloat("levelsUnlocked", 7.5f), 7.5f);
    EXPECT_EQ(store.GetFloat("coins", 1), 12.5f);
    EXPECT_EQ(store.GetInt("coins", 9), 9);
    EXPECT_TRUE(store.HasKey("levelsUnlocked"));
    EXPECT_TRUE(store.HasKey("coins"));

    // Setting the other type replaces the entry, so the int is gone and the key does not exist
    // twice.
    store.SetFloat("levelsUnlocked", 2.5f);
    EXPECT_EQ(store.GetInt("levelsUnlocked", -1), -1);
    EXPECT_EQ(store.GetFloat("levelsUnlocked"), 2.5f);

    store.SetInt("MUTED", 1);
    // Entries come out sorted by byte value, which puts the capital M before the lower-case names.
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "MUTED");
    EXPECT_EQ(entries[1].first, "coins");
    EXPECT_EQ(entries[2].first, "levelsUnlocked");
    EXPECT_TRUE(sameBits(entries[1].second, SettingsStore::Value(12.5f)));

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.HasKey("MUTED"));
    store.DeleteAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(store.HasKey("MUTED"));
}

TEST_F(SettingsStoreTest, ReopeningGivesBackExactlyWhatWasSaved) {
    // Picks the values that a conversion to text and back most easily spoils: the ends of the int
    // range, floats with no exact decimal, a signed zero and the smallest subnormal. The keys
    // include an empty one, one full of characters that need escaping and one at the length limit.
    const std::vector<std::pair<std::string, SettingsStore::Value>> cases = {
        {"levelsUnlocked", 2},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"coins", 250.5f},
        {"a tenth", 0.1f},
        {"negative zero", -0.0f},
        {"largest float", std::numeric_limits<float>::max()},
        {"smallest normal", -std::numeric_limits<float>::min()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"one past 2^24", 16777218.0f},
        {"", 5},
        {"quote \" backslash \\ newline \n tab \t bell \a", 6},
        {"münze €", 7.25f},
        {std::string(SettingsStore::kMaxKeyBytes, 'k'), 8},
    };
    {
        // The block ends this store's life before the next one opens the same folder.
        SettingsStore store(folder_);
        for (const auto& [key, value] : cases) {
            if (value.index() == 0)
                store.SetInt(key, std::get<int>(value));
            else
                store.SetFloat(key, std::get<float>(value));
        }
        ASSERT_TRUE(store.save());
    }
    // The file is meant to be readable: floats are written in short decimal form, not padded out
    // to the digits of a double.
    EXPECT_THAT(readText(mainFile(folder_)), HasSubstr("\"levelsUnlocked\": 2"));
    EXPECT_THAT(readText(mainFile(folder_)), HasSubstr("\"coins\": 250.5"));

    SettingsStore reopened(folder_);
    const auto result = reopened.load();
    EXPECT_EQ(result.source, SettingsSource::Main);
    EXPECT_TRUE(result.problems.empty());
    const auto entries = reopened.entries();
    ASSERT_EQ(entries.size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&name = key](const auto& e) { return e.first == name; });
        ASSERT_NE(found, entries.end());
        EXPECT_TRUE(sameBits(found->second, value));
    }
}

TEST_F(SettingsStoreTest, RefusesWhatTheFileCouldNotHold) {
    SettingsStore store(folder_);
    store.SetFloat("coins", 3);
    // JSON has no way to write NaN or infinity, so both are refused and the 3 stored before stays.
    store.SetFloat("coins", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("coins", std::numeric_limits<float>::infinity());
    store.SetInt(std::string(SettingsStore::kMaxKeyBytes + 1, 'k'), 1);
    // The byte 0xff cannot occur in valid UTF-8, and the file could not carry such a key.
    store.SetInt("bad \xff utf-8", 1);
    EXPECT_EQ(store.GetFloat("coins"), 3);
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_THAT(log(), HasSubstr("inf"));
    EXPECT_THAT(log(), HasSubstr("257 bytes long"));
    EXPECT_THAT(log(), HasSubstr("not valid UTF-8"));

    ASSERT_TRUE(store.save());
    // Shows that the refused values left no trace that would make the saved file fail its own
    // checks.
    SettingsStore reopened(folder_);
    EXPECT_TRUE(reopened.load().problems.empty());
    EXPECT_EQ(reopened.GetFloat("coins"), 3);
}

// Whatever the store accepts it must be able to read back, or the next start would find it damaged.
TEST_F(SettingsStoreTest, AStoreFilledToItsLimitsSavesAFileThatLoads) {
    struct Fill {
        const char* name;
        std::size_t keyBytes;
        const char* refusal;
    };
    // Two limits can stop the filling. Short keys run into the limit on the number of keys, keys
    // of full length into the limit on the size of the file.
    for (const Fill& fill : {Fill{"many short keys", 8, "already holds 10000 keys"},
                             Fill{"long keys", SettingsStore::kMaxKeyBytes, "would outgrow"}}) {
        SCOPED_TRACE(fill.name);
        const fs::path folder = folder_ / fill.name;
        SettingsStore store(folder);
        std::size_t accepted = 0;
        // The loop tries one key more than the limit allows, so a refusal has to come before it
        // ends.
        for (std::size_t i = 0; i <= SettingsStore::kMaxKeys; ++i) {
            std::string key = std::to_string(i);
            // Padding goes in front of the number, so keys stay distinct and have exactly the
            // length wanted: for 8 bytes, 42 becomes "kkkkkk42".
            key.insert(0, fill.keyBytes - key.size(), 'k');
            // The longest text a value can take.
            store.SetFloat(key, -std::numeric_limits<float>::min());
            // SetFloat reports nothing to the caller, so a refusal is recognised by the missing
            // key.
            if (!store.HasKey(key)) break;
            ++accepted;
        }
        EXPECT_LT(accepted, SettingsStore::kMaxKeys + 1);
        EXPECT_THAT(log(), HasSubstr(fill.refusal));
        ASSERT_TRUE(store.save());
        // The store has to estimate the size before it writes; a file over the limit would be
        // refused at the next load.
        EXPECT_LE(fs::file_size(mainFile(folder)), SettingsStore::kMaxFileBytes);

        SettingsStore reopened(folder);
        EXPECT_TRUE(reopened.load().problems.empty());
        EXPECT_EQ(reopened.entries().size(), accepted);
    }
}

TEST_F(SettingsStoreTest, ChangesAreWrittenOnceTheOldestIsTwoSecondsOld) {
    SettingsStore store(folder_);
    // Reads through a second store, so it sees the file and not what the first one holds in
    // memory. It gives -1 when there is no file or no key.
    auto saved = [&] {
        SettingsStore reader(folder_);
        reader.load();
        return reader.GetInt("levelsUnlocked", -1);
    };

    store.SetInt("levelsUnlocked", 1);
    store.tick(1.0);
    store.SetInt("levelsUnlocked", 2);
    store.tick(0.9);
    // Only 1.9 s have passed since the first change. The flush waits for a write that has been
    // started but does not start one, so there is still no file.
    store.flush();
    EXPECT_FALSE(fs::exists(mainFile(folder_)));
    // A later change does not postpone the write, or a stream of changes would never be saved.
    store.tick(0.1);
    // The first change is now 2 s old and the second just 1 s, and the write goes out holding the
    // newer value.
    store.flush();
    EXPECT_EQ(saved(), 2);
    EXPECT_FALSE(store.hasUnsavedChanges());

    // The number identifies this write: the checks below compare against it to prove that no
    // further file was renamed into place.
    const ino_t afterFirstWrite = inodeOf(mainFile(folder_));
    store.tick(10);
    store.SetInt("levelsUnlocked", 2);
    store.tick(10);
    store.flush();
    EXPECT_EQ(inodeOf(mainFile(folder_)), afterFirstWrite) << "storing the value it holds is not a change";
    // Returns true with nothing to do, because true means that the disk is up to date and not that
    // a write took place.
    EXPECT_TRUE(store.saveIfChanged());
    EXPECT_EQ(inodeOf(mainFile(folder_)), afterFirstWrite);

    store.SetInt("levelsUnlocked", 3);
    // The ticks spent without a change do not count towards the delay. It starts afresh with this
    // change, so 1.99 s is still too early.
    store.tick(1.99);
    store.flush();
    EXPECT_EQ(saved(), 2);
    store.tick(0.01);
    store.flush();
    EXPECT_EQ(saved(), 3);

    // Emptying the store is a change like any other and must reach the disk, or the old values
    // would be back at the next start.
    store.DeleteAll();
    EXPECT_TRUE(store.saveIfChanged());
    EXPECT_EQ(saved(), -1);
}

TEST_F(SettingsStoreTest, ASaveThatMustReachTheDiskWaitsForTheDelayedWriteUnderWay) {
    SettingsStore store(folder_);
    store.SetInt("levelsUnlocked", 1);
    // Starts the delayed write with levelsUnlocked alone in it; coins is set while that write may
    // still be running.
    store.tick(SettingsStore::kWriteDelaySeconds);
    store.SetFloat("coins", 10);
    // If save() did not wait, the older contents could be renamed over the newer ones and coins
    // would be lost.
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.hasUnsavedChanges());
    SettingsStore reader(folder_);
    EXPECT_TRUE(reader.load().problems.empty());
    EXPECT_EQ(reader.GetInt("levelsUnlocked"), 1);
    EXPECT_EQ(reader.GetFloat("coins"), 10) << "on the disk when save() returns, without a flush";
}

TEST_F(SettingsStoreTest, TheRevisionMovesOnlyWhenWhatTheStoreHoldsChanges) {
    SettingsStore store(folder_);
    // The watch remembers the last revision it was shown and answers true when the next one
    // differs.
    RevisionWatch reader;
    EXPECT_TRUE(reader.changed(store.revision())) << "a reader reads once to begin with";
    EXPECT_FALSE(reader.changed(store.revision()));
    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    // The steps share one store and depend on their order: the save leaves levelsUnlocked as the
    // file's single key, and coins is added and deleted after that.
    const Step steps[] = {
        {"a new key", [&] { store.SetInt("levelsUnlocked", 1); }, true},
        {"the value it holds", [&] { store.SetInt("levelsUnlocked", 1); }, false},
        {"a refused value", [&] { store.SetFloat("coins", std::numeric_limits<float>::quiet_NaN()); }, false},
        {"a saved write", [&] { ASSERT_TRUE(store.save()); }, false},
        {"another value", [&] { store.SetFloat("coins", 2); }, true},
        {"a missing key deleted", [&] { store.DeleteKey("nothing"); }, false},
        {"a key deleted", [&] { store.DeleteKey("coins"); }, true},
        {"a load", [&] { store.load(); }, true},
        {"everything deleted", [&] { store.DeleteAll(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(reader.changed(store.revision()), step.changes);
    }
    // Two stores must not share a revision number even when neither has been changed, or a reader
    // handed a new store would keep its old values.
    SettingsStore other(folder_);
    EXPECT_TRUE(reader.changed(other.revision())) << "another store is never taken for the one read";
}

TEST_F(SettingsStoreTest, ASavedFileIsKeptAsTheBackup) {
    {
        SettingsStore store(folder_);
        store.SetInt("levelsUnlocked", 1);
        ASSERT_TRUE(store.save());
        // The second save turns the file holding 1 into the backup and puts 2 in the main file.
        store.SetInt("levelsUnlocked", 2);
        ASSERT_TRUE(store.save());
    }
    fs::remove(mainFile(folder_));

    SettingsStore store(folder_);
    const auto result = store.load();
    EXPECT_EQ(result.source, SettingsSource::Backup);
    // A missing main file is no damage, so the backup is used without a complaint.
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(store.GetInt("levelsUnlocked"), 1);

    store.SetInt("levelsUnlocked", 3);
    // There is no main file at this point, so the save has nothing to turn into a backup and must
    // leave the existing one alone.
    ASSERT_TRUE(store.save());
    SettingsStore reopened(folder_);
    EXPECT_EQ(reopened.load().source, SettingsSource::Main);
    EXPECT_EQ(reopened.GetInt("levelsUnlocked"), 3);
    fs::remove(mainFile(folder_));
    reopened.load();
    EXPECT_EQ(reopened.GetInt("levelsUnlocked"), 1) << "the backup was the only good copy and must survive";
}

TEST_F(SettingsStoreTest, ADamagedFileIsReportedKeptAsideAndTheBackupUsed) {
    const std::string good = R"({"version": 1, "ints": {"levelsUnlocked": 3}, "floats": {"coins": 250.5}})";
    // Wraps the given members in an otherwise correct file, so the fault under test is the single
    // thing wrong with it.
    auto withSections = [](const std::string& ints, const std::string& floats) {
        return R"({"version": 1, "ints": {)" + ints + R"(}, "floats": {)" + floats + "}}";
    };
    std::string manyKeys;
    // Builds one key more than the limit, with a comma before each but the first.
    for (std::size_t i = 0; i <= SettingsStore::kMaxKeys; ++i)
        manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    struct Damage {
        const char* name;
        std::string text;
        const char* reported;
    };
    // The garbage text states its length of 11 because it begins with a zero byte, at which a
    // plain literal would end. The oversized text is good JSON followed by blanks, which are
    // legal, so its size is the one reason to refuse it.
    const std::vector<Damage> damages = {
        {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"garbage", std::string("\0\xff\x13 garbage", 11), "not valid JSON"},
        {"NaN text", withSections("", R"("coins": NaN)"), "not valid JSON"},
        {"top level array", "[1, 2]", "top level is array"},
        {"section not an object", R"({"version": 1, "ints": [1], "floats": {}})", "\"ints\" is array"},
        {"missing section", R"({"version": 1, "ints": {}})", "no \"floats\" member"},
        {"newer version", R"({"version": 2, "ints": {}, "floats": {}})", "version 2"},
        {"fraction in ints", withSections(R"("levelsUnlocked": 2.5)", ""), "is not an int"},
        {"text in floats", withSections("", R"("coins": "lots")"), "is not a number"},
        {"int out of range", withSections(R"("levelsUnlocked": 3000000000)", ""), "out of the int range"},
        {"float out of range", withSections("", R"("coins": 1e39)"), "out of the float range"},
        {"key in both sections", withSections(R"("coins": 1)", R"("coins": 1.5)"), "both an int and a float"},
        {"key too long", withSections("\"" + std::string(257, 'k') + "\": 1", ""), "257 bytes long"},
        {"too many keys", withSections(manyKeys, ""), "more than 10000 keys"},
        {"oversized", good + std::string(SettingsStore::kMaxFileBytes, ' '), "larger than the limit"},
        {"number past double", "1e999", "number overflow"},
        {"float member past double", withSections("", R"("coins": -1e999)"), "number overflow"},
        {"nested past the limit", std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper"},
        {"key given twice", withSections(R"("levelsUnlocked": 1, "levelsUnlocked": 9)", ""), "appears twice"},
        {"key not UTF-8", withSections("\"k\xff\": 1", ""), "not valid JSON"},
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        const Damage& damage = damages[i];
        SCOPED_TRACE(damage.name);
        // Each case has its own folder, so the single damaged file expected below can only come
        // from this case.
        const fs::path folder = folder_ / std::to_string(i);
        {
            SettingsStore store(folder);
            store.SetInt("levelsUnlocked", 3);
            store.SetFloat("coins", 250.5f);
            ASSERT_TRUE(store.save());
            // Two saves of the same values, so that the backup holds them as well once the main
            // file is overwritten with damage. save() writes even when nothing has changed.
            ASSERT_TRUE(store.save());
        }
        writeText(mainFile(folder), damage.text);

        SettingsStore store(folder);
        const auto result = store.load();
        EXPECT_EQ(result.source, SettingsSource::Backup);
        // Exactly one problem: the backup was read without adding another. ASSERT, because the
        // next lines index it.
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_THAT(result.problems[0], HasSubstr(mainFile(folder).string()));
        EXPECT_THAT(result.problems[0], HasSubstr(damage.reported));
        EXPECT_THAT(log(), HasSubstr(result.problems[0]));
        EXPECT_EQ(store.GetInt("levelsUnlocked"), 3);
        EXPECT_EQ(store.GetFloat("coins"), 250.5f);

        // The damaged file is moved and not copied, so the next save cannot take it for a good
        // file and make it the backup.
        EXPECT_FALSE(fs::exists(mainFile(folder)));
        const auto kept = damagedFiles(folder);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_THAT(kept[0].filename().string(), ::testing::StartsWith("settings.json.damaged-"));
        // The bytes are kept as they were, with no attempt to repair or reformat them.
        EXPECT_EQ(readText(kept[0]), damage.text);
    }
}

TEST_F(SettingsStoreTest, DamagedFileAndDamagedBackupStartEmptyAndKeepBoth) {
    fs::create_directories(folder_);
    writeText(mainFile(folder_), "{\"version\": 1, \"ints\": {");
    writeText(folder_ / "settings.json.bak", "garbage");

    SettingsStore store(folder_);
    const auto result = store.load();
    EXPECT_EQ(result.source, SettingsSource::None);
    ASSERT_EQ(result.problems.size(), 2u);
    // The colon is part of the check: "settings.json:" does not occur in a message about
    // "settings.json.bak:". The main file is tried first, so its problem comes first.
    EXPECT_THAT(result.problems[0], HasSubstr("settings.json:"));
    EXPECT_THAT(result.problems[1], HasSubstr("settings.json.bak:"));
    EXPECT_TRUE(store.entries().empty());
    const auto kept = damagedFiles(folder_);
    ASSERT_EQ(kept.size(), 2u);
    // The files are sorted by name, where "bak" comes before "damaged", so the backup stands first
    // here although it was read second.
    EXPECT_THAT(kept[0].filename().string(), ::testing::StartsWith("settings.json.bak.damaged-"));
    EXPECT_EQ(readText(kept[0]), "garbage");
    EXPECT_THAT(kept[1].filename().string(), ::testing::StartsWith("settings.json.damaged-"));
    EXPECT_EQ(readText(kept[1]), "{\"version\": 1, \"ints\": {");

    // With both files set aside the store is empty but usable, and a save puts a good main file in
    // place without touching the two that were kept.
    store.SetInt("levelsUnlocked", 1);
    ASSERT_TRUE(store.save());
    SettingsStore reopened(folder_);
    EXPECT_TRUE(reopened.load().problems.empty());
    EXPECT_EQ(reopened.GetInt("levelsUnlocked"), 1);
    EXPECT_EQ(damagedFiles(folder_).size(), 2u);
}

TEST_F(SettingsStoreTest, OnlyTheNewestDamagedFilesAreKept) {
    fs::create_directories(folder_);
    // The files are made out of order, and their age is told by the number in the name. Those from
    // the main file and from the backup are counted together.
    for (const char* old :
         {"settings.json.damaged-100", "settings.json.damaged-300-1", "settings.json.damaged-300",
          "settings.json.bak.damaged-200", "settings.json.damaged-50"}) {
        writeText(folder_ / old, "old");
    }
    // A name with no number after "damaged-" is not one the store gives, so it must be neither
    // counted nor deleted.
    writeText(folder_ / "settings.json.damaged-notes.txt", "not ours");
    writeText(mainFile(folder_), "garbage");

    SettingsStore store(folder_);
    store.load();
    std::vector<std::string> names;
    for (const auto& path : damagedFiles(folder_)) names.push_back(path.filename().string());
    // The extra one is the notes file, which damagedFiles() also finds by its name.
    ASSERT_EQ(names.size(), SettingsStore::kMaxDamagedFiles + 1);
    EXPECT_THAT(names, ::testing::Contains("settings.json.damaged-notes.txt"));
    EXPECT_THAT(names, ::testing::Contains("settings.json.damaged-300-1"));
    EXPECT_THAT(names, ::testing::Contains("settings.json.damaged-300"));
    EXPECT_THAT(names, ::testing::Contains("settings.json.bak.damaged-200"));
    EXPECT_THAT(names, ::testing::Not(::testing::Contains("settings.json.damaged-100")));
    EXPECT_THAT(names, ::testing::Not(::testing::Contains("settings.json.damaged-50")));
}

// Writes fail as on a full disk while it lives: the file size limit makes write() fail.
class FullDisk {
public:
    // With a file size limit of 0 a write fails with EFBIG. The signal that comes with it would
    // end the process by default, so it is ignored before the limit is lowered.
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down. An ordinary process may raise that again as far as the
        // hard limit, which the destructor depends on.
        const rlimit none{0, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit goes back up before the signal gets its old handling, the reverse of the
    // constructor, so no write can meet the limit with the signal active.
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, AFailedWriteKeepsEverythingAndIsRetriedByTheNextChange) {
    SettingsStore store(folder_);
    store.SetInt("levelsUnlocked", 1);
    ASSERT_TRUE(store.save());
    {
        // The limit holds for the whole process, so the block is kept short. The captured log is
        // in memory and goes on working.
        FullDisk full;
        store.SetInt("levelsUnlocked", 2);
        store.tick(SettingsStore::kWriteDelaySeconds);
        store.flush();
        EXPECT_THAT(log(), HasSubstr((folder_ / "settings.json.tmp").string()));
        EXPECT_THAT(log(), HasSubstr(std::strerror(EFBIG)));
        EXPECT_EQ(store.takeNotice(), SettingsStore::kSaveFailedNotice) << "a delayed write fails aloud too";
        const std::string afterFailure = log();
        // Even 60 s later nothing is tried again: a failed write waits for a new change or an
        // explicit save, or the log would fill up.
        store.tick(60);
        store.flush();
        EXPECT_EQ(log(), afterFailure) << "a failed delayed write is not repeated every frame";
        // An explicit save does not wait for a change; it tries at once and reports the failure to
        // its caller.
        EXPECT_FALSE(store.save());
    }
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.GetInt("levelsUnlocked"), 2);
    {
        // The failed write left the file from the first save whole, so the disk still has 1 while
        // memory has 2.
        SettingsStore reader(folder_);
        EXPECT_TRUE(reader.load().problems.empty());
        EXPECT_EQ(reader.GetInt("levelsUnlocked"), 1);
    }

    // A change to another key starts the delay again, and the write it leads to carries everything
    // unsaved, the 2 included.
    store.SetFloat("coins", 1);
    store.tick(SettingsStore::kWriteDelaySeconds);
    store.flush();
    EXPECT_FALSE(store.hasUnsavedChanges());
    SettingsStore reader(folder_);
    reader.load();
    EXPECT_EQ(reader.GetInt("levelsUnlocked"), 2);
}

TEST_F(SettingsStoreTest, AFailingSaveTellsThePlayerOnceUntilASaveWorks) {
    SettingsStore store(folder_);
    EXPECT_FALSE(store.takeNotice());
    store.SetInt("levelsUnlocked", 1);
    {
        FullDisk full;
        EXPECT_FALSE(store.save());
        // Taking the notice also clears it, so the same failure is not shown twice.
        EXPECT_EQ(store.takeNotice(), SettingsStore::kSaveFailedNotice);
        store.SetInt("levelsUnlocked", 2);
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.takeNotice()) << "told once, not at every retry";
    }
    // A save that works arms the notice again; without it the failure in the next block would stay
    // silent.
    ASSERT_TRUE(store.save());
    {
        FullDisk full;
        store.SetInt("levelsUnlocked", 3);
        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.takeNotice(), SettingsStore::kSaveFailedNotice)
            << "a new failure after a save that worked";
    }
}

TEST_F(SettingsStoreTest, ADiskFullMidWriteLeavesTheOldFile) {
    {
        SettingsStore store(folder_);
        store.SetInt("levelsUnlocked", 4);
        ASSERT_TRUE(store.save());
    }
    // The limit is set in a child process, so the hard limit can be lowered as well without
    // hampering the tests that follow.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file size limit makes write() fail part way, as a full disk does.
        const rlimit limit{4096, 4096};
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SettingsStore store(folder_);
        store.load();
        // A thousand entries need well over 4096 bytes, so the first part of the new file can be
        // written before the limit stops the rest.
        for (int i = 0; i < 1000; ++i) store.SetInt("key" + std::to_string(i), i);
        ::_exit(store.save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The child exits with 0 when its save failed, which is the result wanted, and with 1 when
    // save() claimed to have worked.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save() reported success";

    SettingsStore store(folder_);
    const auto result = store.load();
    EXPECT_EQ(result.source, SettingsSource::Main);
    EXPECT_TRUE(result.problems.empty());
    // The one key from before shows that none of the thousand reached the main file.
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.GetInt("levelsUnlocked"), 4);
    // The part-written temporary file must be removed as well.
    EXPECT_FALSE(fs::exists(folder_ / "settings.json.tmp"));
}

constexpr int kCrashKeys = 300;

// Puts the same generation into each key, so a file mixed from two saves gives itself away by a
// single differing value. The keys are the same each time and their number stays at 301 with
// "gen".
void storeGeneration(SettingsStore& store, int generation) {
    store.SetInt("gen", generation);
    for (int i = 0; i < kCrashKeys; ++i) {
        if (i % 2 == 0)
            store.SetInt("int" + std::to_string(i), generation);
        else
            store.SetFloat("float" + std::to_string(i), static_cast<float>(generation) + 0.5f);
    }
}

// The child says it is ready, then reports each generation once its save has returned.
[[noreturn]] void saveGenerationsUntilKilled(const fs::path& folder, int firstGeneration, int reportFd) {
    SettingsStore store(folder);
    // Starts one below the first generation, so the first number sent means that the child is
    // ready and its store is built.
    for (int generation = firstGeneration - 1;;) {
        // The number goes out before the next generation is stored. Whoever reads n therefore
        // knows that n is on disk and that n + 1 may be. The exit codes 3 and 4 mark a child that
        // stopped by itself.
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(3);
        storeGeneration(store, ++generation);
        if (!store.save()) ::_exit(4);
    }
}

TEST_F(SettingsStoreTest, AKillAtAnyInstantLeavesOneWholeGeneration) {
    constexpr int kRounds = 200;
    constexpr int kTimedSaves = 5;
    // Kill delays are scaled by the time a save takes on this machine, averaged over five saves.
    double saveMicroseconds = 0;
    {
        SettingsStore store(folder_);
        storeGeneration(store, 0);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedSaves; ++i) ASSERT_TRUE(store.save());
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        saveMicroseconds = spent.count() / kTimedSaves;
    }
    // Kills land before, inside and after the first few saves whatever the speed of the build and the disk.
    std::mt19937 random(20240611);
    // The delay is spread over up to four saves' time. With saves of 500 microseconds that is
    // anything from 1 to 2000.
    std::uniform_real_distribution<double> killDelayMicroseconds(1, 4 * saveMicroseconds);
    int lastCompleted = 0;
    int roundsThatSaved = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // This call does not return, so the child cannot fall through into the parent's half
            // of the loop.
            saveGenerationsUntilKilled(folder_, lastCompleted + 1, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        int reported = -1;
        // Blocks until the child says it is ready, so the time taken to start it does not use up
        // the delay.
        const bool childStarted = ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported;
        if (childStarted) ::usleep(static_cast<useconds_t>(killDelayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const int started = reported;
        // Empties the pipe after the child's death to find the last generation it reported. The
        // loop ends because the parent closed its own writing end above; had it stayed open, this
        // read would wait for ever.
        for (int next = 0; ::read(pipeFds[0], &next, sizeof next) == sizeof next;) reported = next;
        ::close(pipeFds[0]);
        // The checks on the child come after it is reaped and the pipe is closed, so a failure
        // here leaves neither a process nor a descriptor behind.
        ASSERT_TRUE(childStarted) << "the child died before it was ready";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own";
        // More than the ready message arrived, so at least one save had returned before the kill.
        if (reported > started) ++roundsThatSaved;

        SettingsStore store(folder_);
        const auto result = store.load();
        ASSERT_TRUE(result.problems.empty()) << result.problems[0];
        // The backup is taken by a hard link, so the main file exists at every instant.
        ASSERT_EQ(result.source, SettingsSource::Main);
        const int generation = store.GetInt("gen", -1);
        // A kill between the rename and the report leaves the disk one ahead. If 7 was the last
        // number reported, the file may hold 7 or 8; 6 would be a lost save.
        ASSERT_GE(generation, reported);
        ASSERT_LE(generation, reported + 1);
        const auto entries = store.entries();
        // The 300 filled keys and "gen".
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(kCrashKeys + 1));
        for (const auto& [key, value] : entries) {
            const SettingsStore::Value expected =
                key.starts_with("float") ? SettingsStore::Value(static_cast<float>(generation) + 0.5f)
                                         : SettingsStore::Value(generation);
            ASSERT_TRUE(sameBits(value, expected)) << key << " belongs to another generation";
        }
        // The next child carries on from the generation found on disk, so the numbers rise from
        // round to round and an older file would be noticed.
        lastCompleted = generation;
    }
    EXPECT_GT(roundsThatSaved, 0) << "every kill came before the first save; the test proved nothing";
}

// A store over a folder another game owns reads what is there and changes nothing of it, even a
// damaged file it would otherwise set aside.
TEST_F(SettingsStoreTest, AReadOnlyStoreLeavesTheFolderAsItFoundIt) {
    {
        SettingsStore first(folder_);
        first.SetInt("levelsUnlocked", 3);
        ASSERT_TRUE(first.save());
        // The second save leaves 4 in the main file and 3 in the backup, so the value read later
        // tells which of the two was used.
        first.SetInt("levelsUnlocked", 4);
        ASSERT_TRUE(first.save());
    }
    writeText(mainFile(folder_), "{broken");
    const std::string backup = readText(folder_ / "settings.json.bak");
    SettingsStore second(folder_);
    // Has to come before the load, because it is the load that sets a damaged file aside.
    second.setReadOnly();
    second.load();
    EXPECT_EQ(second.GetInt("levelsUnlocked"), 3) << "the backup is read";
    second.SetInt("levelsUnlocked", 9);
    // The 9 is outside the range of 0 to 5, so the rule has something to correct; even then
    // nothing may be written to the folder.
    second.enforce(SettingsRules({{"levelsUnlocked", SettingRule::Type::Int, 0, 5}}));
    EXPECT_FALSE(second.save());
    // The delayed way of saving must be held back as well as the direct one. The flush gives a
    // write started by mistake time to show.
    second.saveSoon();
    second.flush();
    EXPECT_EQ(second.takeNotice(), SettingsStore::kNotSavingNotice);
    EXPECT_EQ(readText(mainFile(folder_)), "{broken");
    EXPECT_EQ(readText(folder_ / "settings.json.bak"), backup);
    EXPECT_TRUE(damagedFiles(folder_).empty());
}

TEST_F(SettingsStoreTest, ValuesOutOfTheirRangeGiveWayToTheDefaultAndOthersTakeTheirKeysType) {
    {
        SettingsStore first(folder_);
        // One key for each outcome: a value below its range, an int where the rule wants a float,
        // a value that fits its rule, and a key without a rule.
        first.SetInt("levelsUnlocked", -1);
        first.SetInt("coins", 300);
        first.SetFloat("optButtonScale", 1.0f);
        first.SetInt("unruled", -7);
        ASSERT_TRUE(first.save());
    }
    SettingsStore store(folder_);
    store.load();
    store.enforce(SettingsRules({{"levelsUnlocked", SettingRule::Type::Int, 0, 5},
                                 {"coins", SettingRule::Type::Float, 0, 1e9},
                                 {"optButtonScale", SettingRule::Type::Float, 0.75, 1.5}}));
    // The key is removed and not set to a limit of the range, so each reader falls back on its own
    // default.
    EXPECT_FALSE(store.HasKey("levelsUnlocked"));
    EXPECT_EQ(store.GetFloat("coins"), 300.0f) << "an int for a float key is converted";
    EXPECT_EQ(store.GetFloat("optButtonScale"), 1.0f);
    EXPECT_EQ(store.GetInt("unruled"), -7);
    EXPECT_EQ(store.takeNotice(), SettingsStore::kValuesResetNotice);
    // The file was sound JSON, yet one file is still kept aside, so the values that were dropped
    // are not lost for good.
    EXPECT_EQ(damagedFiles(folder_).size(), 1u);
    // Until this save the correction is in memory alone; writing it is what lets the next start
    // find values within their ranges.
    ASSERT_TRUE(store.save());
    SettingsStore again(folder_);
    again.load();
    again.enforce(SettingsRules({{"levelsUnlocked", SettingRule::Type::Int, 0, 5}}));
    EXPECT_EQ(again.takeNotice(), std::nullopt) << "the next start finds nothing wrong";
}

}  // namespace
}  // namespace pb
