// What the player's hands do reaches the scene through the front end, in a window or headless.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/core/registry.h"
#include "engine/frontend.h"
#include "engine/game_host.h"

namespace pb {
namespace {

class BackListener : public Behaviour {
public:
    int backs = 0;
    void OnBack() { ++backs; }
    static void describe(TypeBuilder<BackListener>& t) { t.operation("OnBack", &BackListener::OnBack); }
};

TEST(Frontend, TheBackActionReachesEveryActiveListenerOnce) {
    TypeRegistry::instance().add<BackListener>("TestBackListener");
    GameHost host({PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>(""));
    ASSERT_TRUE(host.scenes().loadFirst("arena").empty());
    Frontend frontend(host);
    auto& menu = host.world().CreateObject("menu").AddComponent<BackListener>();
    GameObject& hidden = host.world().CreateObject("hidden");
    auto& hiddenMenu = hidden.AddComponent<BackListener>();
    hidden.SetActive(false);

    frontend.frame(1.0f / 60);
    EXPECT_EQ(menu.backs, 0);
    for (const char* key : {"Escape", "AC_Back"}) {
        frontend.input.pressKey(key);
        frontend.frame(1.0f / 60);
    }
    frontend.frame(1.0f / 60);
    EXPECT_EQ(menu.backs, 2);
    EXPECT_EQ(hiddenMenu.backs, 0);
}

}  // namespace
}  // namespace pb
