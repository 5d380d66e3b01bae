// Going back from any menu screen, by its Back button's key or by the back action, sounds the back
// click, whichever way the screen is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/headless_audio.h"
#include "support/level_session.h"

namespace pb {
namespace {

class BackSound : public test::LevelSession {
protected:
    bool backPlayedAfter(const char* scene, const char* key) {
        resetGameStatics();
        EXPECT_TRUE(host.scenes().loadFirst(scene).empty()) << scene;
        frames(2);
        auto& audio = static_cast<HeadlessAudio&>(host.audio());
        const size_t before = audio.clipsPlayed().size();
        press(key);
        frames(2);
        const std::vector<std::string> played = audio.clipsPlayed();
        return std::find(played.begin() + long(before), played.end(), "back") != played.end();
    }
};

TEST_F(BackSound, EveryMenuScreenClicksBackByItsKeyAndByTheBackAction) {
    for (const char* scene :
         {"story", "gun_shop", "instructions", "settings", "level_select", "coin_store", "credits"})
        for (const char* key : {"B", "Escape"}) {
            SCOPED_TRACE(std::string(scene) + " " + key);
            EXPECT_TRUE(backPlayedAfter(scene, key));
        }
    // A screen to look at, with no Back button of its own.
    EXPECT_TRUE(backPlayedAfter("showcase", "Escape"));
}

}  // namespace
}  // namespace pb
