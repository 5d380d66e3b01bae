// The HUD's pack counters: the process-wide one keeps counting across levels, the tag-counting ones
// follow the level's packs a frame behind.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/ui/powerpck_counter.h"
#include "game/ui/ppck_ct.h"

namespace pb::test {
namespace {

class HudCountersTest : public testing::Test {
protected:
    // The pack count is static and outlives each test's World. Resetting before and after keeps a
    // changed count from leaking into or out of a test.
    void SetUp() override { resetGameStatics(); }
    void TearDown() override { resetGameStatics(); }
    GameObject& addPack() {
        GameObject& pack = world.CreateObject("powerPack");
        pack.setTag("powerPacks");
        return pack;
    }

    World world;
};

TEST_F(HudCountersTest, TheProcessWideCounterShowsItsCountBetweenBangs) {
    GameObject& counter = world.CreateObject("counter");
    Text& label = counter.AddComponent<Text>();
    counter.AddComponent<powerpckCounter>();
    world.step(0.02f);
    EXPECT_EQ(label.text, "!15!");
    // Changed from outside between steps: 15 - 3 = 12 must show after the next one.
    powerpckCounter::powerpackNumber -= 3;
    world.step(0.02f);
    EXPECT_EQ(label.text, "!12!");
    // A count below zero is shown as it is, with neither a clamp nor a special text.
    powerpckCounter::powerpackNumber = -1;
    world.step(0.02f);
    EXPECT_EQ(label.text, "!-1!");
}

TEST_F(HudCountersTest, TheRichCounterFollowsTheLevelsPacksAFrameBehind) {
    for (int i = 0; i < 4; ++i) addPack();
    RichText& label = world.CreateObject("label").AddComponent<RichText>();
    world.CreateObject("counter").AddComponent<ppckCtRich>().powerDisplay.reset(&label);
    // The first step still shows the count from before the packs were seen; the second shows all
    // 4.
    world.step(0.02f);
    EXPECT_EQ(label.text, "0");
    world.step(0.02f);
    EXPECT_EQ(label.text, "4");
    world.Destroy(world.FindWithTag("powerPacks"));
    // Several steps leave time for the removal to take effect and for the late count to catch up:
    // 4 - 1 = 3.
    world.step(0.02f);
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_EQ(label.text, "3");
}

}  // namespace
}  // namespace pb::test
