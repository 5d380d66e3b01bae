// The coin store through the executable, its sheets answered by the --store flag or by the keys a
// player presses: each pack pays exactly its coins, saved; a cancelled or failed purchase writes its
// line and changes nothing, and the key that cancels a sheet does not also leave the store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/headless_runs.h"
#include "game/economy/store_identity.h"

namespace pb {
namespace {

using CoinStore = test::HeadlessRuns;

const std::string kPack = appStoreIdentifier() + ".item";

int logCount(const nlohmann::json& state, const std::string& text) {
    int n = 0;
    for (const auto& line : state["log"]) n += line.get<std::string>().find(text) != std::string::npos;
    return n;
}

TEST_F(CoinStore, EachPackPaysExactlyItsCoinsSaved) {
    const float coins[] = {2000, 5000, 10000, 15000, 20000, 25000};
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "pack" + std::to_string(n);
        const auto tap = script(name + ".jsonl", "{\"scene\": \"coin_store\"}\n{\"frame\": 5, \"press\": \"" +
                                                     std::to_string(n) + "\", \"up\": 6}\n");
        const auto run = play(name, "--input " + tap.string() + " --frames 120 --store complete");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json state = dump(name);
        EXPECT_FLOAT_EQ(state["coins"].get<float>(), coins[n - 1]) << name;
        EXPECT_FLOAT_EQ(state["settings"]["coins"].get<float>(), coins[n - 1]) << name;
        EXPECT_EQ(state["settings"].value("transactionsPaidBelow", 0), 2) << name;
    }
}

TEST_F(CoinStore, ACancelledOrFailedPurchaseOnlyWritesItsLine) {
    struct Case {
        const char* name;
        const char* arguments;
        const char* input;  // after the tap on the third pack
        const char* reason;
    };
    for (const Case& c :
         {Case{"cancel", "--store cancel", "", "UserCancelled"},
          Case{"fail", "--store fail", "", "PaymentDeclined"},
          Case{"escape", "", "{\"frame\": 20, \"press\": \"Escape\", \"up\": 21}\n", "UserCancelled"}}) {
        const auto input = script(
            std::string(c.name) + ".jsonl",
            std::string("{\"scene\": \"coin_store\"}\n{\"frame\": 5, \"tap\": \"pack3\"}\n") + c.input);
        const auto run = play(c.name, "--input " + input.string() + " --frames 120 " + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json state = dump(c.name);
        EXPECT_EQ(logCount(state, "Purchase of " + kPack + "3 failed due to " + c.reason), 1) << c.name;
        EXPECT_FLOAT_EQ(state["coins"].get<float>(), 0) << c.name;
        EXPECT_EQ(state["scene"], "coin_store") << c.name;
        std::ifstream pending(dir / c.name / "store.json");
        EXPECT_FALSE(pending && nlohmann::json::parse(pending)["pending"].size() > 0) << c.name;
    }
}

}  // namespace
}  // namespace pb
