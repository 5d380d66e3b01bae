// Recorded play, run as a player's command line runs it: a recording of the pilot replays to the
// same state, a hand-written script plays the ally shop, and a broken script is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_runs.h"
#include "e2e/screenshot_image.h"

namespace {

using pb::test::CommandResult;
using ReplayTest = pb::test::HeadlessRuns;

// The recording run sets the reference, and the later runs are held against its dump rather than
// against one another. Each run is played under its own name, which is also the name its state is
// read back by.
TEST_F(ReplayTest, ARecordingOfThePilotReplaysToTheSameStateEveryTime) {
    auto recording = dir / "pilot.jsonl";
    CommandResult recorded =
        play("recorded", "--autoplay --scene 1 --seconds 60 --hash-every 600 --record " + recording.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    nlohmann::json original = dump("recorded");
    // At 60 frames a second, 60 seconds make 3600 frames, and a hash every 600 of them gives the
    // six entries checked next.
    ASSERT_EQ(original["frame"], 3600);
    ASSERT_EQ(original["hashes"].size(), 6u);
    EXPECT_GT(original["coins"].get<double>(), 0) << "the pilot fought: the replay has something to match";

    // Three replays instead of one, so that state which varies from process to process has several
    // chances to show.
    for (const char* name : {"first", "second", "third"}) {
        SCOPED_TRACE(name);
        // No scene, length or pilot is given here, so all three have to come from the recording.
        // The hash interval matches the recording run's so that the two lists line up entry for
        // entry.
        CommandResult replayed = play(name, "--hash-every 600 --replay " + recording.string());
        ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
        nlohmann::json again = dump(name);
        EXPECT_EQ(again["scene"], "level1") << "the recording's scene";
        EXPECT_EQ(again["stateHash"], original["stateHash"]);
        // The hashes along the way catch a replay that strays and then ends alike, and the first
        // unequal entry narrows the fault to a stretch of 600 frames.
        EXPECT_EQ(again["hashes"], original["hashes"]);
        EXPECT_EQ(again["coins"], original["coins"]);
        EXPECT_EQ(again["frame"], original["frame"]) << "the recording's end ends the replay";
        EXPECT_EQ(again["log"], original["log"]);
        EXPECT_EQ(replayed.output.find("warning"), std::string::npos) << replayed.output;
    }

    // The same inputs under another seed must still play through with exit code 0, but end in
    // another state. This also shows that the hash compared above does react to a changed run.
    CommandResult reseeded = play("reseeded", "--seed 2 --replay " + recording.string());
    ASSERT_EQ(reseeded.exitCode, 0) << reseeded.output;
    EXPECT_NE(dump("reseeded")["stateHash"], original["stateHash"]) << "the command line's seed wins";
}

// Each run below differs from "base" in one respect, except "again", which repeats it. Without
// that equal pair, a hash that changed on every run would pass all the inequality checks.
TEST_F(ReplayTest, TheStateHashTellsApartRunsThatDifferOnlyInTheGamesOwnState) {
    // unreadKey is a saved setting no component reads: only the settings part of the hash sees it.
    const char* runs[][2] = {
        {"base", "--scene 1 --frames 3 --set coins=5"},
        {"again", "--scene 1 --frames 3 --set coins=5"},
        {"richer", "--scene 1 --frames 3 --set coins=6"},
        {"setting", "--scene 1 --frames 3 --set coins=5 --set unreadKey=1"},
        {"later", "--scene 1 --frames 4 --set coins=5"},
    };
    // Every run has a name of its own, so a setting saved by one cannot leak into the next and
    // blur what made the hashes differ.
    for (const auto& [name, arguments] : runs) ASSERT_EQ(play(name, arguments).exitCode, 0) << name;
    EXPECT_EQ(dump("again")["stateHash"], dump("base")["stateHash"]);
    for (const char* other : {"richer", "setting", "later"})
        EXPECT_NE(dump(other)["stateHash"], dump("base")["stateHash"]) << other;
}

TEST_F(ReplayTest, ARecordingOfOtherContentStillReplaysWithOneWarning) {
    auto recording = dir / "pilot.jsonl";
    ASSERT_EQ(play("recorded", "--autoplay --scene 1 --seconds 5 --record " + recording.string()).exitCode,
              0);
    std::ifstream in(recording);
    // The first line of a recording is its header and the rest are inputs, so the header is taken
    // off, altered and put back in front. getline drops the line ends, which is why the loop adds
    // them again.
    std::string header, rest, line;
    std::getline(in, header);
    while (std::getline(in, line)) rest += line + "\n";
    nlohmann::json fields = nlohmann::json::parse(header);
    // This one field is replaced. The other header fields and the input lines stay as recorded, so
    // the replay should still reach the recorded state.
    fields["content"] = "0000000000000000";
    auto stale = script("stale.jsonl", fields.dump() + "\n" + rest);

    CommandResult replayed = play("replayed", "--replay " + stale.string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(dump("replayed")["stateHash"], dump("recorded")["stateHash"]);
    // The second search starts one character past the first hit, so finding nothing there proves
    // that the warning was printed once.
    size_t at = replayed.output.find("recorded with other content");
    ASSERT_NE(at, std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.output.find("recorded with other content", at + 1), std::string::npos) << "one line";
    std::ifstream log(dir / "replayed" / "packbreaker.log");
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("recorded with other content"), std::string::npos)
        << "the warning is in the log too";
}

// The run goes through bash instead of play() because it has to be killed midway. It is given no
// length, so the pilot plays on until the signal comes.
TEST_F(ReplayTest, AKilledRecordingKeepsWhatItPlayed) {
    auto recording = dir / "killed.jsonl";
    // Killed once the recording holds a good part of play, however slowly this machine runs it (a
    // fixed wait caught too little under a sanitizer on a loaded machine).
    std::string command = "bash -c '" PB_EXECUTABLE " --headless --autoplay --scene 1 --data-dir " +
                          (dir / "killed").string() + " --record " + recording.string() +
                          " >/dev/null 2>&1 & game=$!; for i in $(seq 1200); do"
                          " [ -f " +
                          recording.string() + " ] && [ $(wc -l < " + recording.string() +
                          ") -gt 200 ] && break; kill -0 $game 2>/dev/null || break; sleep 0.1; done;"
                          " kill -KILL $game; wait $game' 2>/dev/null";
    // The status is ignored on purpose: the shell waits on a killed process and so reports a
    // failure even when all went well. That wait also means the game is gone before the file is
    // read.
    std::system(command.c_str());
    std::ifstream in(recording);
    std::string line, last;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
    }
    // The shell loop also gives up after 1200 tries of 0.1 seconds, or when the game dies early.
    // This check catches such runs, with slack below the 200 lines the loop waits for.
    ASSERT_GT(lines, 100) << "the run played a while";
    EXPECT_EQ(last.find("\"end\""), std::string::npos) << "it never got to finish";
    // Parsing throws on a line cut off in the middle, so this also requires the last line on disk
    // to be whole.
    uint64_t frame = nlohmann::json::parse(last)["frame"];
    // If the last line names frame 250, the run gets 251 frames, so that line's input falls within
    // it. The limit gives the run an end of its own, as the killed recording has no end line.
    CommandResult replayed =
        play("replayed", "--frames " + std::to_string(frame + 1) + " --replay " + recording.string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

TEST_F(ReplayTest, AHandWrittenScriptBuysAnAllyInTheShop) {
    // Both scripts below start with these four lines: the header, a tap that opens the shop, the
    // key that buys the imp, and a second tap that closes the shop.
    const std::string shopping =
        "{\"scene\": \"level1\"}\n"
        "{\"frame\": 5, \"tap\": \"alliesButton\"}\n"
        "{\"frame\": 10, \"press\": \"F1\", \"up\": 10}\n"
        "{\"frame\": 15, \"tap\": \"alliesButton\"}\n";
    // The end line stops the run at frame 30, so no --frames is needed.
    auto bought = script("bought.jsonl", shopping + "{\"frame\": 30, \"end\": true}\n");
    CommandResult r = play("bought", "--set coins=1000 --input " + bought.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json state = dump("bought");
    EXPECT_EQ(state["frame"], 30);
    // 1000 coins were set at the start, and 1000 - 100 leaves 900.
    EXPECT_EQ(state["coins"], 900) << "the imp, the cheapest ally, costs 100";
    EXPECT_EQ(state["components"]["aidDamage2"], 1) << "the imp is out";

    // The shop is closed at the end: its buttons are no longer there to tap.
    auto closed = script("closed.jsonl", shopping + "{\"frame\": 25, \"tap\": \"buyimp\"}\n");
    CommandResult after = play("closed", "--set coins=1000 --input " + closed.string());
    EXPECT_EQ(after.exitCode, 2);
    EXPECT_NE(
        after.output.find(closed.string() + ":5: no UI object named \"buyimp\" is on screen at frame 25"),
        std::string::npos)
        << after.output;
}

TEST_F(ReplayTest, ABrokenScriptExitsWithTwoNamingItsFileAndLine) {
    struct Case {
        std::string text;
        std::string says;  // after the file's name
    };
    const std::string header = "{\"scene\": \"level1\"}\n";
    const Case cases[] = {
        {header + "{\"frame\": 1, \"press\": \"B\"\n", ":2:"},
        {header + "{\"frame\": 1, \"press\": \"NoSuchKey\"}\n", ":2: unknown key \"NoSuchKey\""},
        {header + "{\"frame\": 1, \"tap\": \"noSuchButton\"}\n",
         ":2: no UI object named \"noSuchButton\" is on screen at frame 1"},
        {header + "{\"frame\": 9, \"press\": \"B\"}\n{\"frame\": 3, \"release\": \"B\"}\n",
         ":3: frame 3 comes after frame 9"},
        {"", ":1: the script is empty"},
        {header, ":1: the script has a header but no inputs"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto file = script("broken" + std::to_string(++n) + ".jsonl", c.text);
        // The frame limit ends the run even if a broken script were accepted, so the test fails on
        // the exit code instead of hanging.
        CommandResult r = play("run" + std::to_string(n), "--frames 30 --input " + file.string());
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(file.string() + c.says), std::string::npos) << r.output;
    }
}

TEST_F(ReplayTest, ARecordingMadeInAWindowReplaysHeadlessToTheSameState) {
    if (!pb::test::virtualDisplayAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    auto recording = dir / "window.jsonl";
    // This run bypasses play(), so the test makes the folder itself and writes the state to the
    // path from which dump("window") reads it.
    std::filesystem::create_directories(dir / "window");
    int status = pb::test::runInVirtualDisplay(
        "--fixed-step --autoplay --scene 1 --seconds 5 --data-dir " + (dir / "window").string() +
            " --dump-state " + (dir / "window" / "state.json").string() + " --record " + recording.string(),
        dir / "window.txt");
    ASSERT_EQ(status, 0) << "see " << (dir / "window.txt");
    CommandResult replayed = play("headless", "--replay " + recording.string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    // With --fixed-step, 5 seconds are 5 * 60 = 300 frames however fast the virtual display draws.
    EXPECT_EQ(dump("headless")["frame"], 300);
    EXPECT_EQ(dump("headless")["stateHash"], dump("window")["stateHash"]);
}

}  // namespace
