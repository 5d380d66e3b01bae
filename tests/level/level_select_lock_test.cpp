// The level select on a fresh installation: the levels not yet reached show a padlock and "Locked"
// in place of their subtitle, and pressing one gives the refusal buzz and shake instead of nothing.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_shake.h"
#include "support/level_session.h"

namespace pb {
namespace {

class LevelSelectLocks : public test::LevelSession {
protected:
    void SetUp() override {
        startLevel(host.scenes().buildList().indexOf("level_select"));
        frames(2);
    }
    GameObject& part(const char* button, const char* child) {
        GameObject* o = world.Find(button);
        GameObject* c = o ? o->FindChild(child) : nullptr;
        EXPECT_NE(c, nullptr) << button << "/" << child;
        return *c;
    }
    size_t refusals() {
        size_t n = 0;
        for (const auto& play : static_cast<HeadlessAudio&>(host.audio()).plays()) n += play.clip == "refuse";
        return n;
    }
};

TEST_F(LevelSelectLocks, ALockedLevelSaysSoAndAnswersAPressWithARefusal) {
    EXPECT_FALSE(part("level1Button", "Lock").activeSelf());
    EXPECT_TRUE(part("level1Button", "Subtitle").activeSelf());
    for (const char* locked : {"level2Button", "level3Button"}) {
        EXPECT_TRUE(part(locked, "Lock").activeSelf()) << locked;
        EXPECT_FALSE(part(locked, "Subtitle").activeSelf()) << locked;
        EXPECT_EQ(part(locked, "Lock").FindChild("LockedLabel")->GetComponent<Text>()->text, "Locked");
    }

    press("2");
    EXPECT_EQ(refusals(), 1u);
    EXPECT_TRUE(world.Find("level2Button")->GetComponent<UiShake>()->shaking());
    frames(30);
    EXPECT_EQ(host.scenes().activeScene(), "level_select") << "a locked level does not load";

    press("1");
    EXPECT_EQ(refusals(), 1u) << "the open level is no refusal";
    for (int i = 0; i < 600 && host.scenes().activeScene() != "level1"; ++i) frames(1);
    EXPECT_EQ(host.scenes().activeScene(), "level1");
}

}  // namespace
}  // namespace pb
