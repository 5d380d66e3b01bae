// The aim setting turns the fire points: assist to the nearest enemy in a cone ahead, auto to the
// nearest in reach whichever way, twin-stick where the aim stick points; facing keeps their aim.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/joystick.h"
#include "game/game_types.h"
#include "game/player/aim_assist.h"
#include "game/player/default_controller.h"
#include "game/shared/player_options.h"

namespace pb::test {
namespace {

// One run of the on/off assist test. The enemies are offsets from the player, who stands at (2,
// 1), so {4, 2} puts an enemy at (6, 3).
struct AimCase {
    const char* name;
    bool on;
    bool facingLeft;
    std::vector<Vec2> enemies;
    Vec2 expectedAim;  // the fire point's up, normalised
};

class AimAssist : public testing::TestWithParam<AimCase> {};

// Builds a player with a gun and a fire point under it, lets the component run, and compares the
// point's world-space up with the expected unit vector. It then switches the setting off in the
// same world to see the built aim return.
TEST_P(AimAssist, TurnsTheFirePointsOnlyForTheNearestEnemyInTheCone) {
    const AimCase& c = GetParam();
    resetGameStatics();
    SettingsStore store{std::filesystem::path(testing::TempDir()) / "aim-assist"};  // never saved
    // When off, the key stays unset rather than being written as 0, so that case also covers a
    // store with no choice in it.
    if (c.on) store.SetInt(player_options::kAimAssistKey, 1);
    World world;
    world.provide<SettingsStore>(&store);
    GameObject& player = world.CreateObject("player");
    player.setPosition({2, 1});
    // The mirrored x scale carries down to the gun and the point, so the same -90 rotation now
    // aims at (-1, 0).
    if (c.facingLeft) player.setLocalScale({-1, 1});
    GameObject& gun = world.CreateObject("gun", &player);
    GameObject& point = world.CreateObject("firePoint", &gun);
    point.setLocalRotation(-90);  // its up is straight ahead
    // Off the gun's pivot on purpose, so a case can tell where the aim is measured from. An enemy
    // at {4, 2} seen from the player gives (0.894, 0.447), while seen from the point, at {3.7, 2},
    // it would give (0.880, 0.476), well past the tolerance.
    point.setLocalPosition({0.3f, 0});
    for (Vec2 at : c.enemies) {
        GameObject& enemy = world.CreateObject("enemy");
        enemy.setTag("Enemy");
        enemy.setPosition(Vec2{2, 1} + at);
    }
    player.AddComponent<aimAssist>().firePoints = {Ref<GameObject>(point)};
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    const Vec2 aim = point.up();
    EXPECT_NEAR(aim.x, c.expectedAim.x, 1e-3f);
    EXPECT_NEAR(aim.y, c.expectedAim.y, 1e-3f);
    // Turned off, the point is back to the aim it was built with.
    store.SetInt(player_options::kAimAssistKey, 0);
    // A single frame has to do: the running component must notice the changed setting and put the
    // stored rotation back, not merely stop turning the point.
    world.step(1.0f / 60);
    EXPECT_FLOAT_EQ(point.localRotation(), -90);
}

// The cone's edge lies between two cases: {4, 2} is about 26.6 degrees off and is taken, {3, 3} is
// 45 degrees off and is not. {20, 1} is under 3 degrees off, so only its distance rules it out. In
// the nearest case the distances are 8.25, 3.16 and 2.00 with the winner listed last, so taking
// the first match would fail.
INSTANTIATE_TEST_SUITE_P(
    Player, AimAssist,
    testing::Values(
        AimCase{"OffKeepsTheAim", false, false, {{4, 1}}, {1, 0}},
        AimCase{"OnTurnsToAnEnemyAhead", true, false, {{4, 2}}, {2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f)}},
        AimCase{"OnFacingLeft", true, true, {{-3, -3 * 0.5f}}, {-2 / std::sqrt(5.0f), -1 / std::sqrt(5.0f)}},
        AimCase{"OutsideTheConeIsLeftAlone", true, false, {{2, 2}}, {1, 0}},
        AimCase{"BehindIsLeftAlone", true, false, {{-4, 0.5f}}, {1, 0}},
        AimCase{"BeyondTheRangeIsLeftAlone", true, false, {{20, 1}}, {1, 0}},
        AimCase{"TheNearestInTheConeWins", true, false, {{8, -2}, {3, 1}, {2, 0.1f}}, {0.9988f, 0.0499f}},
        AimCase{"FortyFiveDegreesIsOutside", true, false, {{3, 3}}, {1, 0}}),
    [](const testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

// One run of the aim mode test. The player stays at the origin, so the enemy positions are also
// offsets from it; an empty stick is one at rest.
struct ModeCase {
    const char* name;
    player_options::AimMode mode;
    std::vector<Vec2> enemies;
    Vec2 stick;        // where the aim stick points
    Vec2 expectedAim;  // the fire point's up, normalised
    bool facesRight;   // at the end of the frame
};

class AimModes : public testing::TestWithParam<ModeCase> {};

// Here the character's facing is checked along with the aim. The point hangs from the player, so
// turning the player mirrors the point too, and the world-space up must still come out right after
// the flip.
TEST_P(AimModes, TurnTheGunsAndTheCharacterToTheAim) {
    const ModeCase& c = GetParam();
    resetGameStatics();
    SettingsStore store{std::filesystem::path(testing::TempDir()) / "aim-modes"};  // never saved
    store.SetInt(player_options::kAimModeKey, int(c.mode));
    World world;
    world.provide<SettingsStore>(&store);
    GameObject& player = world.CreateObject("player");
    player.AddComponent<defaultController>();
    GameObject& point = world.CreateObject("firePoint", &player);
    point.setLocalRotation(-90);
    for (Vec2 at : c.enemies) {
        GameObject& enemy = world.CreateObject("enemy");
        enemy.setTag("Enemy");
        enemy.setPosition(at);
    }
    GameObject& stickObject = world.CreateObject("aimStick");
    Joystick& stick = stickObject.AddComponent<Joystick>();
    stick.setDeviceAxes(c.stick);
    aimAssist& aim = player.AddComponent<aimAssist>();
    aim.firePoints = {Ref<GameObject>(point)};
    aim.aimStick.reset(&stick);
    for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
    const Vec2 up = point.up();
    EXPECT_NEAR(up.x, c.expectedAim.x, 1e-3f);
    EXPECT_NEAR(up.y, c.expectedAim.y, 1e-3f);
    EXPECT_EQ(player.localScale().x > 0, c.facesRight);
    EXPECT_EQ(stickObject.activeSelf(), c.mode == player_options::AimMode::TwinStick)
        << "the second stick shows only in twin-stick mode";
}

using player_options::AimMode;
// Auto has no cone but still a reach: an enemy 5 away is taken, one 9 away leaves both aim and
// facing alone. {-3, 1} has length 3.162, giving (-0.9487, 0.3162) and a turn to the left.
// Straight up has no sideways part, so the facing stays right. Both twin-stick cases include an
// enemy away from the expected aim, which fails if enemies still draw the aim in that mode.
INSTANTIATE_TEST_SUITE_P(
    Player, AimModes,
    testing::Values(
        ModeCase{"FacingIgnoresEnemiesBehind", AimMode::Facing, {{-3, 0}}, {}, {1, 0}, true},
        ModeCase{"AutoTurnsRoundToAnEnemyBehind", AimMode::Auto, {{-3, 1}}, {}, {-0.9487f, 0.3162f}, false},
        ModeCase{"AutoAimsStraightUp", AimMode::Auto, {{0, 5}, {9, 0}}, {}, {0, 1}, true},
        ModeCase{"AutoLeavesWhatAShotCannotReach", AimMode::Auto, {{-9, 0}}, {}, {1, 0}, true},
        ModeCase{
            "TwinStickFollowsTheStick", AimMode::TwinStick, {{4, 0}}, {-0.6f, -0.8f}, {-0.6f, -0.8f}, false},
        ModeCase{"TwinStickAtRestKeepsTheFacingAim", AimMode::TwinStick, {{-4, 0}}, {}, {1, 0}, true}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pb::test
