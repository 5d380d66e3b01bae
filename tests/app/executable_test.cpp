// The executable's command line, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/input_script.h"
#include "support/command_run.h"

namespace {

using pb::test::CommandResult;

// Joins the arguments to the executable's path as one string, so an argument holding a space would
// not stay in one piece unless it brings its own quotes.
CommandResult run(const std::string& arguments) {
    return pb::test::runCommand(std::string(PB_EXECUTABLE) + " " + arguments);
}

// Each test gets a scratch folder that also serves as the data folder. Settings saved by one run
// are therefore seen by later runs of the same test, and the folder is removed when the test ends.
class ExecutableTest : public testing::Test {
protected:
    void SetUp() override { dir = pb::test::freshScratchFolder("cli-"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // PB_SOURCE_DIR has to be a string literal, since it is joined to its neighbours at compile
    // time. Tests append their own flags after a leading space.
    std::string common() const {
        return "--headless --content " PB_SOURCE_DIR "/tests/fixtures/cli --data-dir " + dir.string();
    }
    // Works only after a run that was given --dump-state with this same path. On a missing or
    // malformed file the parser throws, so callers check the exit code first.
    nlohmann::json dump() const {
        std::ifstream in(dir / "state.json");
        return nlohmann::json::parse(in);
    }
    std::filesystem::path dir;
};

// The cases in the table run without common(), so each line holds nothing but the flags under
// test. The checks after the loop add common(), because a scene can only be looked up once there
// is content.
TEST_F(ExecutableTest, BadRequestsExitWithTwoAndSayWhy) {
    struct Case {
        std::string arguments;
        // A piece of text the output has to contain, not the whole message.
        std::string says;
    };
    // Many rows sit just beyond a rule. 99999999999 is too big for a 32-bit int, whose maximum is
    // 2147483647, and 1e39 exceeds the largest float, about 3.4e38. Frame 6 lies past a run of 5
    // frames. A window of -1280x720 has the right form, so it is refused for its range, while
    // 1280x lacks a height and is refused for its form.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--frames abc", "--frames"},
        {"--frames 0", "--frames"},
        {"--frames 5 --seconds 1", "excludes"},
        {"--seed abc", "--seed"},
        {"--set coins", "KEY=VALUE"},
        {"--set coins=lots", "int or a float"},
        {"--set =5", "KEY=VALUE"},
        {"--set k=99999999999", "out of range"},
        {"--set k=-99999999999", "out of range"},
        {"--set k=1e39", "int or a float"},
        {"--set k=1e-400", "int or a float"},
        {"--set k=0x1p3", "int or a float"},
        {"--set k=+1.5", "int or a float"},
        {"--set " + std::string(300, 'k') + "=1", "over the limit"},
        {"--seconds nan", "not a finite number"},
        {"--seconds inf", "not a finite number"},
        {"--seconds 0x10", "not a finite number"},
        {"--seconds -1", "--seconds"},
        {"--headless --screenshot shot.png", "needs a window"},
        {"--draw-from 0", "--draw-from"},
        {"--frames 5 --draw-from 6", "past the last frame"},
        {"--content /no/such/folder", "--content"},
        {"--hash-every 0", "--hash-every"},
        {"--replay /no/such/script.jsonl", "--replay"},
        {"--autoplay --replay " PB_SOURCE_DIR "/README.md", "excludes"},
        {"--window 1280", "WIDTHxHEIGHT"},
        {"--window 1280x", "WIDTHxHEIGHT"},
        {"--window x720", "WIDTHxHEIGHT"},
        {"--window 12.5x720", "WIDTHxHEIGHT"},
        {"--window -1280x720", "from 160 to 8192"},
        {"--window 1280x720x3", "WIDTHxHEIGHT"},
        {"--window 100x720", "from 160 to 8192"},
        {"--window 1280x99999", "from 160 to 8192"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the arguments in
    // the message tell which row it was.
    for (const Case& c : cases) {
        CommandResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << "\n" << r.output;
    }
    CommandResult unknownScene = run(common() + " --scene nowhere --frames 1");
    EXPECT_EQ(unknownScene.exitCode, 2);
    EXPECT_NE(unknownScene.output.find("unknown scene 'nowhere'"), std::string::npos) << unknownScene.output;
    // A scene may also be given by number, as --scene 0 is in other tests; a number with no scene
    // behind it is refused like an unknown name.
    EXPECT_EQ(run(common() + " --scene 7 --frames 1").exitCode, 2);
    CommandResult unwritable = run(common() + " --frames 1 --record /no/such/folder/play.jsonl");
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.output.find("cannot write the recording /no/such/folder/play.jsonl"),
              std::string::npos)
        << unwritable.output;
}

// A script that is no regular file would have the run wait for ever before its first frame.
TEST_F(ExecutableTest, AnInputScriptThatIsNoRegularFileOrTooLargeExitsWithTwoAtOnce) {
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does. The two devices would open at once but never reach an end.
    const std::filesystem::path fifo = dir / "nobody-writes.jsonl", folder = dir / "folder.jsonl",
                                huge = dir / "huge.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directories(folder);
    std::ofstream(huge) << "{\"scene\": \"arena\"}\n";
    // Growing the file pads it with zero bytes after the valid first line. At one byte over the
    // limit, it is the smallest file that is too large.
    std::filesystem::resize_file(huge, pb::kMaxInputScriptBytes + 1);
    for (const std::string flag : {"--input", "--replay"})
        for (const std::filesystem::path& script : {fifo, std::filesystem::path("/dev/urandom"),
                                                    std::filesystem::path("/dev/zero"), folder, huge}) {
            // Should the refusal ever go, `timeout` ends the wait rather than the whole suite.
            CommandResult r = pb::test::runCommand("timeout 30 " + std::string(PB_EXECUTABLE) + " " +
                                                   common() + " --frames 5 " + flag + " " + script.string());
            // When its time runs out, `timeout` exits with 124, so a run that hangs fails here as
            // well.
            EXPECT_EQ(r.exitCode, 2) << flag << " " << script << "\n" << r.output;
            EXPECT_NE(r.output.find(script.string()), std::string::npos) << r.output;
        }
}

TEST_F(ExecutableTest, HelpListsTheFlags) {
    CommandResult r = run("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seconds", "--scene", "--data-dir", "--seed",
                             "--set", "--dump-state", "--screenshot"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

// Exit code 1 is for a scene that was found but could not be loaded; a scene that does not exist
// gives 2. The message must lead the reader to the file, the line, the object and the component
// type.
TEST_F(ExecutableTest, ASceneThatFailsToLoadExitsWithOneAfterItsError) {
    CommandResult r = run(common() + " --scene broken --frames 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("broken.json:4: object \"ghost\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("NoSuchComponent"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, TheStateDumpDescribesTheRun) {
    CommandResult r =
        run(common() +
            " --scene arena --frames 90 --seed 4 --set levelsUnlocked=2 --set coins=1.5 --dump-state " +
            (dir / "state.json").string());
    // This has to stop the test, because after a failed run there may be no state.json for dump()
    // to parse.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json d = dump();
    EXPECT_EQ(d["scene"], "arena");
    EXPECT_EQ(d["buildIndex"], 0);
    EXPECT_EQ(d["frame"], 90);
    // 90 frames at 60 per second make 1.5 seconds of game time.
    EXPECT_NEAR(d["time"].get<double>(), 1.5, 1e-4);
    EXPECT_EQ(d["coins"], 1.5);  // the run starts from the saved balance
    EXPECT_EQ(d["settings"]["levelsUnlocked"], 2);
    EXPECT_EQ(d["settings"]["coins"], 1.5);
    // These counts are exact, so adding an enemy to the arena fixture means changing them too.
    EXPECT_EQ(d["tags"]["Enemy"], 1);
    EXPECT_EQ(d["components"]["enemydamage"], 1);
    EXPECT_EQ(d["created"]["SoundManagerScript"], 1);
    EXPECT_TRUE(d["player"].is_null());
    EXPECT_TRUE(d["log"].is_array());
}

TEST_F(ExecutableTest, SecondsBoundTheRunInGameTimeAndSettingsSurvive) {
    // This run is there to save the setting; the next one passes no --set, so the 2 it reports can
    // only come from the data folder.
    ASSERT_EQ(run(common() + " --scene 0 --seconds 2 --set levelsUnlocked=2").exitCode, 0);
    ASSERT_EQ(
        run(common() + " --scene 0 --seconds 0.5 --dump-state " + (dir / "state.json").string()).exitCode, 0);
    nlohmann::json d = dump();
    // A run ends on a whole frame, so the time may be off by one frame of 1/60 second, with a
    // little more for rounding.
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 1.0 / 60 + 1e-4);
    EXPECT_EQ(d["settings"]["levelsUnlocked"], 2) << "a setting from an earlier run is still there";
}

TEST_F(ExecutableTest, ASettingTheStoreRefusesExitsWithTwoAndKeepsTheFile) {
    std::string ints;
    // Gives "k0":1,"k1":1 and so on up to k9999, with a comma before each entry but the first.
    // These 10,000 keys fill the store, so that one more is refused.
    for (int i = 0; i < 10'000; ++i) ints += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    const std::string full = R"({"version": 1, "ints": {)" + ints + R"(}, "floats": {}})";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(dir / "settings.json") << full;
    CommandResult refused = run(common() + " --frames 1 --set oneTooMany=1");
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("\"oneTooMany\""), std::string::npos) << refused.output;
    std::ifstream in(dir / "settings.json");
    // Compared byte for byte, so even rewriting the same keys in another layout would fail.
    // EXPECT_TRUE keeps a failure from printing both long strings.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == full) << "the saved keys are kept";
}

}  // namespace
