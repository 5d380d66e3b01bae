// With coins to spend the pilot buys allies in the first level; they fight beside it, and once the
// level is cleared none of them is left.
#include <gtest/gtest.h>

#include "e2e/autoplay_run.h"

namespace {

TEST(AutoplayAlliesTest, ThePilotBuysAlliesWinsAndNoAllyOutlivesTheLevel) {
    nlohmann::json d = pb::test::runAutoplay(1, 1, "--set coins=1000 --set levelsUnlocked=1");
    ASSERT_FALSE(d.is_null());
    int bought = d["created"].value("aidDamage2", 0) + d["created"].value("aidDamage", 0);
    EXPECT_GT(bought, 0) << "no ally was summoned";
    int alive = d["components"].value("aidDamage2", 0) + d["components"].value("aidDamage", 0);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(pb::test::levelCleared(d)) << d["tags"];
    EXPECT_EQ(d["settings"]["levelsUnlocked"], 2);
    // The cheapest ally costs more than the whole level pays, so a charged purchase shows.
    EXPECT_LT(d["coins"].get<double>(), 1000);
}

}  // namespace
