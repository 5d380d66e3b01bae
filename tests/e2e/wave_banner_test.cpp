// A wave level says how many waves it has: the counter shows the total beside the wave's number, and
// a banner names each wave as it starts.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/level/wave_sawner.h"
#include "game/ui/fight_banner.h"
#include "support/level_session.h"

namespace pb {
namespace {

class WaveBannerTest : public test::LevelSession {};

TEST_F(WaveBannerTest, TheCounterShowsTheTotalAndEachWaveStartsWithItsBanner) {
    startLevel(4);
    frames(2);
    const waveSawner* waves = world.FindObjectOfType<waveSawner>();
    const fightBanner* banner = world.FindObjectOfType<fightBanner>();
    const GameObject* total = world.Find("waveTotal");
    ASSERT_TRUE(waves && banner && total);
    const std::string count = std::to_string(waves->waveCount());
    ASSERT_GT(waves->waveCount(), 1);
    EXPECT_EQ(total->GetComponent<Text>()->text, "of " + count);
    EXPECT_TRUE(banner->showing());
    EXPECT_EQ(banner->label->text, "Wave 1 of " + count);

    // Clearing the wave's enemies as they come brings on the next one with its banner.
    for (int frame = 0; frame < 60 * 60 && waves->waveNumber() == 1; ++frame) {
        for (GameObject* enemy : world.FindGameObjectsWithTag("Enemy")) world.Destroy(enemy);
        frames(1);
    }
    ASSERT_EQ(waves->waveNumber(), 2);
    frames(1);
    EXPECT_EQ(banner->label->text, "Wave 2 of " + count);
}

}  // namespace
}  // namespace pb
