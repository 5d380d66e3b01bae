// Holding SHOOT in the first level keeps the default gun firing at its own rate; a tap still fires
// once and at once, and taps as fast as the player likes are not held back by the rate.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/combat/projectiles.h"
#include "game/player/two_shot_guns.h"
#include "support/level_session.h"

namespace pb {
namespace {

class HoldToFireTest : public test::LevelSession {
protected:
    void SetUp() override {
        startLevel(1);
        frames(2);
        for (bullet* shot : world.FindObjectsOfType<bullet>()) seen.insert(key(*shot));
    }
    // Runs frames and says how many shots left the gun in them.
    int shotsOver(int n) {
        int fired = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (bullet* shot : world.FindObjectsOfType<bullet>()) fired += seen.insert(key(*shot)).second;
        }
        return fired;
    }
    static std::pair<uint32_t, uint32_t> key(const bullet& shot) {
        const ObjectId id = shot.gameObject().id();
        return {id.index, id.generation};
    }
    float fireRate() { return world.Find("Defaultgun")->GetComponent<weapon>()->fireRate; }

    std::set<std::pair<uint32_t, uint32_t>> seen;
};

TEST_F(HoldToFireTest, HoldingJFiresAtTheGunsRateFromThePress) {
    ASSERT_FLOAT_EQ(fireRate(), 0.5f);
    frontend.input.holdKey("J");
    EXPECT_EQ(shotsOver(1), 1) << "the first shot leaves on the press";
    EXPECT_EQ(shotsOver(28), 0) << "then nothing until the fire rate has passed";
    EXPECT_EQ(shotsOver(4), 1);
    EXPECT_EQ(shotsOver(60), 2) << "two a second while held";
    frontend.input.releaseKey("J");
    EXPECT_EQ(shotsOver(60), 0) << "letting go stops the fire";
}

TEST_F(HoldToFireTest, TapsFireOnceEachWithNoRateBetweenThem) {
    int fired = 0;
    for (int i = 0; i < 10; ++i) {
        frontend.input.pressKey("J");
        fired += shotsOver(2);
    }
    EXPECT_EQ(fired, 10);
}

TEST_F(HoldToFireTest, ThePadsRightTriggerHoldsTheFireToo) {
    frontend.input.padButton(PadButton::RightTrigger, true);
    EXPECT_EQ(shotsOver(70), 3);
    frontend.input.padButton(PadButton::RightTrigger, false);
    EXPECT_EQ(shotsOver(40), 0);
}

}  // namespace
}  // namespace pb
