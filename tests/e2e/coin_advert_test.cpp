// The gun shop's coin advert through the executable, its answer chosen by the --ads flag or the
// saved setting: a watched advert pays 200 and saves it, every other answer pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/headless_runs.h"

namespace pb {
namespace {

using CoinAdvert = test::HeadlessRuns;

struct AdvertCase {
    const char* name;
    const char* arguments;
    float coins;
    const char* logLine;  // one line the run must have written
    const char* notice;   // what the player reads on screen, once; none when it all went well
};

constexpr AdvertCase kCases[] = {
    {"complete", "--ads complete", 200, "the test advert for Rewarded_Android ended COMPLETED", nullptr},
    {"setting", "--set ads=1", 200, "Rewarded Ad Completed", nullptr},
    {"skip", "--ads skip", 0, "the test advert for Rewarded_Android ended SKIPPED", nullptr},
    {"failLoad", "--ads fail-load", 0, "Error loading Ad Unit Rewarded_Android: NO_FILL - ",
     "No advert could be loaded. Advert rewards are unavailable for now."},
    {"failShow", "--ads fail-show", 0, "Error showing Ad Unit Rewarded_Android: INTERNAL_ERROR - ",
     "The advert could not be shown. Please try again later."},
    {"off", "--ads off", 0, "Advertising Initialization Failed: NOT_SUPPORTED - ", nullptr},
};

int logCount(const nlohmann::json& state, const std::string& text) {
    int n = 0;
    for (const auto& line : state["log"]) n += line.get<std::string>().find(text) != std::string::npos;
    return n;
}

bool logHas(const nlohmann::json& state, const std::string& text) {
    return logCount(state, text) > 0;
}

TEST_F(CoinAdvert, EachAnswerPaysWhatItShouldAndAFailureIsToldOnce) {
    // The button is tapped once the advert had time to load, and again later; the run lasts past the
    // advert's end.
    const auto tap = script("tap.jsonl", R"({"scene": "gun_shop"}
{"frame": 60, "tap": "coinAdButton"}
{"frame": 500, "tap": "coinAdButton"}
)");
    for (const AdvertCase& c : kCases) {
        const auto run = play(c.name, "--input " + tap.string() + " --frames 600 " + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        const nlohmann::json state = dump(c.name);
        EXPECT_FLOAT_EQ(state["coins"].get<float>(), c.coins) << c.name;
        EXPECT_EQ(state["settings"].value("coins", 0.0f), c.coins) << c.name;
        EXPECT_TRUE(logHas(state, c.logLine)) << c.name << ": no line with \"" << c.logLine << "\"";
        EXPECT_EQ(logHas(state, "Rewarded Ad Completed"), c.coins > 0) << c.name;
        EXPECT_EQ(logCount(state, "notice shown: "), c.notice ? 1 : 0) << c.name;
        if (c.notice) {
            EXPECT_TRUE(logHas(state, std::string("notice shown: ") + c.notice)) << c.name;
        }
    }
}

TEST_F(CoinAdvert, ARecordingKeepsItsAnswerForTheReplay) {
    const auto tap =
        script("tap.jsonl", "{\"scene\": \"gun_shop\"}\n{\"frame\": 60, \"tap\": \"coinAdButton\"}\n");
    const auto recording = dir / "played.jsonl";
    ASSERT_EQ(play("recorded",
                   "--input " + tap.string() + " --frames 600 --ads complete --record " + recording.string())
                  .exitCode,
              0);
    const auto replay = play("replayed", "--replay " + recording.string());
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_FLOAT_EQ(dump("replayed")["coins"].get<float>(), 200);
    EXPECT_EQ(dump("replayed")["stateHash"], dump("recorded")["stateHash"]);
}

TEST_F(CoinAdvert, AnUnknownAnswerIsRefused) {
    const auto run = play("bad", "--ads sometimes --frames 1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--ads"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pb
