/*
 * Checks how a timed camera shake starts, runs down and stops, with frames stepped by hand. A
 * request goes to the current shake instance, world time runs it down, and the result is read back
 * as the noise amplitude of the virtual camera. The services must be added first, since the
 * instance comes from the camera they create.
 */
#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "game/shared/player_options.h"
#include "support/game_world.h"

namespace pb {
namespace {

class CameraShakeTest : public testing::Test {
protected:
    void SetUp() override { game.addServices(); }
    // Usable only while a camera exists; the test that destroys the cameras asks Instance()
    // directly.
    cameraShake& shake() { return *cameraShake::Instance(); }
    test::GameWorld game;
};

TEST_F(CameraShakeTest, AShakeHoldsItsAmplitudeForItsTime) {
    shake().ShakeCamera(3, 0.1f);
    game.frame(0.05f);
    EXPECT_EQ(game.amplitude(), 3);
    game.frame(0.05f);
    EXPECT_EQ(game.amplitude(), 0);
    EXPECT_LE(shake().shakeTimer, 0);
}

// The later request wins even though it is weaker, and its 0.1 s replaces the 0.15 s left rather
// than adding to it.
TEST_F(CameraShakeTest, ANewRequestReplacesTheRunningShake) {
    shake().ShakeCamera(5, 0.2f);
    game.frame(0.05f);  // 0.15 s left
    shake().ShakeCamera(2, 0.1f);
    EXPECT_EQ(game.amplitude(), 2);
    game.frame(0.05f);
    EXPECT_EQ(game.amplitude(), 2);
    game.frame(0.05f);
    EXPECT_EQ(game.amplitude(), 0);
}

TEST_F(CameraShakeTest, AShakeWithNoTimeNeverEnds) {
    for (float time : {0.0f, -1.0f}) {
        shake().ShakeCamera(4, time);
        game.frames(30);
        EXPECT_EQ(game.amplitude(), 4) << time;
    }
    shake().ShakeCamera(1, 0.05f);
    // Three frames of 1/60 s only just make 0.05 s; the fourth keeps rounding from deciding the
    // result.
    game.frames(4);
    EXPECT_EQ(game.amplitude(), 0);
}

TEST_F(CameraShakeTest, PauseFreezesTheShake) {
    shake().ShakeCamera(3, 0.1f);
    game.world.time().timeScale = 0;
    game.frames(30);
    EXPECT_EQ(game.amplitude(), 3);
    game.world.time().timeScale = 1;
    game.frames(7);
    EXPECT_EQ(game.amplitude(), 0);
}

TEST_F(CameraShakeTest, APlayerWhoTurnedShakeOffGetsNoneAndARunningShakeStops) {
    SettingsStore store(testing::TempDir());
    game.world.provide<SettingsStore>(&store);
    shake().ShakeCamera(3, 1);
    store.SetInt(player_options::kScreenShakeKey, 0);
    game.frame();
    EXPECT_EQ(game.amplitude(), 0) << "switched off mid-shake";
    shake().ShakeCamera(5, 0);
    game.frames(3);
    EXPECT_EQ(game.amplitude(), 0);
    store.SetInt(player_options::kScreenShakeKey, 1);
    shake().ShakeCamera(2, 1);
    EXPECT_EQ(game.amplitude(), 2);
    // The store is a local and dies before the fixture's world, so the world must let go of it
    // here.
    game.world.provide<SettingsStore>(nullptr);
}

TEST_F(CameraShakeTest, TheLastCameraCreatedIsTheInstanceAndNoCameraMeansNoShake) {
    // addCamera leaves game.camera on the first camera, so both can be destroyed below.
    // amplitude() reads through that pointer and must not be called afterwards.
    GameObject& second = game.addCamera();
    EXPECT_EQ(cameraShake::Instance().get(), second.GetComponent<cameraShake>());
    game.world.Destroy(game.camera);
    game.world.Destroy(&second);
    game.frame();
    EXPECT_FALSE(cameraShake::Instance());
    shakeCamera(3, 0.1f);  // callers carry on
}

TEST_F(CameraShakeTest, TheNoiseOffsetsTheViewOnlyWhileShaking) {
    auto& camera = *game.camera->GetComponent<VirtualCamera>();
    EXPECT_EQ(camera.shakeOffset(1.234), Vec2{});
    shake().ShakeCamera(3, 0.5f);
    float biggest = 0;
    // A single sample may fall near zero, so the largest of 50 is compared. No frame runs
    // meanwhile, so the shake cannot end.
    for (int i = 0; i < 50; ++i) biggest = std::max(biggest, camera.shakeOffset(i * 0.013).length());
    EXPECT_GT(biggest, 0.01f);
    EXPECT_LT(biggest, 3 * camera.noiseAmplitudeScale * 1.5f);
}

}  // namespace
}  // namespace pb
