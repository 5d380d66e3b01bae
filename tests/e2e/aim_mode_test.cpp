// The aim setting, played from input scripts: a player who stands still and holds fire in the first
// level earns far more with the guns turning to the enemies, and a second finger on the right half
// of the screen aims the guns where it points.
#include <gtest/gtest.h>

#include <string>

#include "e2e/headless_runs.h"

namespace pb {
namespace {

class AimModeTest : public test::HeadlessRuns {
protected:
    // The first level for `seconds` with the script's inputs and the aim mode given.
    nlohmann::json run(const std::string& name, int mode, const std::string& inputs, int seconds) {
        const auto file = script(name + ".jsonl", "{\"scene\": \"level1\"}\n" + inputs + "{\"frame\": " +
                                                      std::to_string(seconds * 60) + ", \"end\": true}\n");
        const auto result =
            play(name, "--seed 1 --input " + file.string() + " --set optAimMode=" + std::to_string(mode));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return dump(name);
    }
};

constexpr const char* kHoldFire = "{\"frame\": 1, \"press\": \"J\"}\n";

TEST_F(AimModeTest, StandingStillWithFireHeldAutoAimEarnsAtLeastTwiceTheCoins) {
    const float facing = run("facing", 0, kHoldFire, 40)["coins"].get<float>();
    const float automatic = run("auto", 2, kHoldFire, 40)["coins"].get<float>();
    EXPECT_GT(automatic, 0);
    EXPECT_GE(automatic, 2 * facing) << "facing earned " << facing << ", auto " << automatic;
}

// The third base stands straight below the player's start. The player walks a little towards it;
// then a finger lands on the right half and slides down, which aims the fire at the base and holds
// it while the finger stays down. Slid up instead, the fire goes at the wall.
TEST_F(AimModeTest, TwinStickAimsWhereTheSecondFingerPoints) {
    auto slide = [](double toY) {
        return "{\"frame\": 1, \"stick\": [0, -1]}\n{\"frame\": 30, \"stick\": [0, 0]}\n"
               "{\"frame\": 40, \"touch\": [0.62, 0.45], \"finger\": 2}\n"
               "{\"frame\": 41, \"move\": [0.62, " +
               std::to_string(toY) + "], \"finger\": 2}\n";
    };
    const nlohmann::json down = run("down", 3, slide(0.62), 30);
    const nlohmann::json up = run("up", 3, slide(0.28), 30);
    EXPECT_EQ(down["tags"]["powerPacks"].get<int>(), 2) << "the base below was not broken";
    EXPECT_EQ(up["tags"]["powerPacks"].get<int>(), 3);
}

}  // namespace
}  // namespace pb
