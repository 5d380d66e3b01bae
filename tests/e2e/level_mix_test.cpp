// A level as a player hears it: the pilot plays level 1 headless, and the record of what sounded is
// mixed the way the sound device mixes its channels. The music sits under the effects and the whole
// mix stays out of clipping.
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/economy/game_services.h"
#include "game/game_types.h"
#include "game/pilot/pilot.h"
#include "support/mixdown.h"

namespace pb {
namespace {

constexpr double kSeconds = 300;

class LevelMix : public testing::TestWithParam<const char*> {};

TEST_P(LevelMix, TheMusicSitsUnderTheEffectsAndNothingClips) {
    resetGameStatics();
    auto headless = std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds");
    HeadlessAudio& audio = *headless;
    GameHost host(GameHost::Options{PB_SOURCE_DIR "/content", 3, {}}, std::move(headless));
    ASSERT_TRUE(host.ok());
    audio.setClock(&host.world().time());
    GameServices services = installGameServices(host);
    ASSERT_TRUE(host.scenes().loadFirst(GetParam()).empty());
    Frontend frontend(host);
    Pilot pilot(3);
    frontend.driver = &pilot;
    for (int frame = 0; frame < int(kSeconds * 60); ++frame) frontend.frame(1.0f / 60);
    ASSERT_EQ(audio.countOf("music"), 1u);
    ASSERT_GT(audio.plays().size(), 80u) << "a level's worth of effects";

    const auto isMusic = [](const HeadlessAudio::Play& play) { return play.clip == "music"; };
    const float music = test::peakOf(test::mixdown(audio, PB_BINARY_DIR "/sounds", kSeconds, isMusic));
    const float effects = test::peakOf(test::mixdown(audio, PB_BINARY_DIR "/sounds", kSeconds,
                                                     [&](const auto& play) { return !isMusic(play); }));
    EXPECT_LT(music, effects / 2);
    EXPECT_EQ(test::clippedShare(test::mixdown(audio, PB_BINARY_DIR "/sounds", kSeconds)), 0.0);
    host.shutdown();
    resetGameStatics();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMix, testing::Values("level1", "level2", "level3"));

}  // namespace
}  // namespace pb
