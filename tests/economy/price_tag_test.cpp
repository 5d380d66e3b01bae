// Shop items the coins do not reach, in the shipped shops: the button is greyed until the balance
// reaches the price, a press on it is turned down by the shop as before and answered with the
// refusal buzz and a shake, and a purchase that goes through, or a gun already owned, gets neither.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_shake.h"
#include "support/level_session.h"

namespace pb {
namespace {

class PriceTagInShops : public test::LevelSession {
protected:
    Button& button(const char* name) {
        GameObject* o = world.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Button>();
    }
    bool shaking(const char* name) { return button(name).gameObject().GetComponent<UiShake>()->shaking(); }
    size_t refusals() {
        size_t n = 0;
        for (const auto& play : static_cast<HeadlessAudio&>(host.audio()).plays()) n += play.clip == "refuse";
        return n;
    }
};

TEST_F(PriceTagInShops, AnAllyTooDearIsGreyedRefusedWithABuzzAndAShakeAndLiveOnceCoinsAllow) {
    startLevel(1, 150);
    frames(2);
    press("B");
    frames(1);
    EXPECT_FALSE(button("buyimp").greyed()) << "$100 of $150";
    EXPECT_TRUE(button("buycclown").greyed()) << "$500 of $150";
    EXPECT_TRUE(button("buycclown").interactable) << "greyed, still pressable";

    press("F6");
    EXPECT_EQ(shopManager::coins, 150) << "the shop turned it down";
    EXPECT_EQ(refusals(), 1u);
    EXPECT_TRUE(shaking("buycclown"));
    EXPECT_FALSE(shaking("buyimp"));

    press("F1");
    EXPECT_EQ(shopManager::coins, 50) << "a purchase that goes through";
    EXPECT_EQ(refusals(), 1u) << "even though the coins left no longer reach its price";
    frames(1);
    EXPECT_TRUE(button("buyimp").greyed()) << "$100 of $50";

    shopManager::coins = 600;  // kills paid
    frames(1);
    EXPECT_FALSE(button("buycclown").greyed());
    EXPECT_FALSE(button("buyimp").greyed());
}

TEST_F(PriceTagInShops, TheGunShopAndItsAmmoTabGreyTheGunsTooDearButNeverOneOwned) {
    resetGameStatics();
    ASSERT_TRUE(host.ok());
    host.settings()->SetInt("gassyreferenceTXT", 2);
    shopManager::coins = 1000;
    ASSERT_TRUE(host.scenes().loadFirst(host.scenes().buildList().indexOf("gun_shop")).empty());
    frames(2);
    EXPECT_FALSE(button("gun_gassycannon").greyed()) << "owned: $1500 does not matter";
    EXPECT_TRUE(button("gun_firegun").greyed()) << "$2500 of $1000";

    press("A");
    frames(1);
    EXPECT_FALSE(button("ammo_gassycannon").greyed());
    EXPECT_TRUE(button("ammo_firegun").greyed());
    button("ammo_firegun").Click();
    EXPECT_EQ(shopManager::coins, 1000);
    EXPECT_EQ(refusals(), 1u);
    button("ammo_gassycannon").Click();
    EXPECT_EQ(refusals(), 1u) << "an owned gun is refused for being owned, not for its price";

    shopManager::coins = 2500;
    frames(1);
    EXPECT_FALSE(button("ammo_firegun").greyed()) << "live at exactly its price";
}

}  // namespace
}  // namespace pb
