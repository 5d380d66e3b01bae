// Guns cost coins, played as a player plays: taps only, headless, through the executable. A fresh
// player's shop guns are locked; the lock opens the in-level shop, a purchase there unlocks the gun
// at once, and it stays owned, with the change kept, after the game starts again.
#include <gtest/gtest.h>

#include "e2e/headless_runs.h"

namespace {

using pb::test::CommandResult;
using GunLockTest = pb::test::HeadlessRuns;

// Tapping the gassy cannon's selector, then its fire button: the button is on screen only while
// the gassy cannon is the weapon in hand, so the run fails (code 2) while the gun is locked.
constexpr const char* kUseTheGassyCannon = R"({"scene": "level1", "seed": 3}
{"frame": 5, "tap": "select_gassygun"}
{"frame": 10, "tap": "maingassyButton"}
{"frame": 30, "end": true}
)";

TEST_F(GunLockTest, ALockedGunIsBoughtThroughItsLockAndStaysOwnedAfterARestart) {
    CommandResult locked =
        play("fresh", "--set coins=1600 --input " + script("use.jsonl", kUseTheGassyCannon).string());
    EXPECT_EQ(locked.exitCode, 2) << "a fresh player's gassy cannon is locked";
    EXPECT_NE(locked.output.find("maingassyButton"), std::string::npos) << locked.output;

    auto buy = script("buy.jsonl", R"({"scene": "level1", "seed": 3}
{"frame": 5, "tap": "select_gassygun"}
{"frame": 10, "tap": "buy_gassycannon"}
{"frame": 15, "tap": "select_gassygun"}
{"frame": 20, "tap": "maingassyButton"}
{"frame": 30, "end": true}
)");
    CommandResult bought = play("player", "--set coins=1600 --input " + buy.string());
    ASSERT_EQ(bought.exitCode, 0) << "the lock opens the shop, and the bought gun is in hand\n"
                                  << bought.output;
    nlohmann::json state = dump("player");
    EXPECT_EQ(state["coins"], 100);
    EXPECT_EQ(state["settings"]["gassyreferenceTXT"], 2);
    EXPECT_EQ(state["settings"]["coins"], 100);

    CommandResult restarted = play("player", "--input " + script("again.jsonl", kUseTheGassyCannon).string());
    ASSERT_EQ(restarted.exitCode, 0) << "still owned after a restart\n" << restarted.output;
    EXPECT_EQ(dump("player")["coins"], 100);
}

// The shop opens at the gun whose lock was tapped: Return buys that gun and no other.
TEST_F(GunLockTest, ALockOpensTheShopAtItsGun) {
    auto buy = script("buy.jsonl", R"({"scene": "level1", "seed": 3}
{"frame": 5, "tap": "select_gassygun"}
{"frame": 10, "press": "Return", "up": 11}
{"frame": 20, "end": true}
)");
    CommandResult bought = play("player", "--set coins=1600 --input " + buy.string());
    ASSERT_EQ(bought.exitCode, 0) << bought.output;
    nlohmann::json state = dump("player");
    EXPECT_EQ(state["settings"]["gassyreferenceTXT"], 2);
    EXPECT_EQ(state["coins"], 100);
    for (const char* other : {"firereferenceTXT", "bubblesreferenceTXT", "purplereferenceTXT"})
        EXPECT_NE(state["settings"].value(other, 0), 2) << other;
}

}  // namespace
