// The game's own scenes, loaded from content/ as the executable loads them.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "game/game_types.h"

namespace pb {
namespace {

// The showcase is a developer's screen, off the player's menu but still in the build.
TEST(ContentScenes, TheShowcaseStartsByNameAndPlays) {
    GameHost host({PB_SOURCE_DIR "/content", 1, {}},
                  std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds"));
    ASSERT_TRUE(host.ok());
    ASSERT_TRUE(host.scenes().loadFirst(0).empty());
    Frontend frontend(host);
    frontend.frame(1.0f / 60);
    EXPECT_EQ(host.world().Find("showcase"), nullptr) << "no showcase button on the main menu";
    ASSERT_TRUE(host.scenes().loadFirst(host.scenes().buildList().indexOf("showcase")).empty());
    frontend.frame(1.0f / 60);
    EXPECT_EQ(host.scenes().activeScene(), "showcase");
    for (int i = 0; i < 120; ++i) frontend.frame(1.0f / 60);
    EXPECT_NE(host.world().FindWithTag("Player"), nullptr);
    resetGameStatics();
}

}  // namespace
}  // namespace pb
