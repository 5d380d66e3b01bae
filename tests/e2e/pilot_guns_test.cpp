// With coins for a gun the pilot buys one in the in-level shop, through the HUD's keys, and then
// fights with it: a bought gun joins the guns it takes turns with, a locked one never does.
#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "game/economy/shop_manager.h"
#include "game/pilot/pilot.h"
#include "support/level_session.h"

namespace pb {
namespace {

class PilotGunsTest : public test::LevelSession {
protected:
    // Plays with the pilot for up to `seconds`, noting whether the gassy cannon was ever in hand.
    bool gassyCannonUsedWithin(float seconds) {
        Pilot pilot(3);
        frontend.driver = &pilot;
        bool used = false;
        for (int frame = 0; frame < int(seconds / kFrame) && !used; ++frame) {
            frames(1);
            used = world.Find("Gassygun") != nullptr;
        }
        frontend.driver = nullptr;
        return used;
    }
};

TEST_F(PilotGunsTest, ThePilotBuysTheGunItCanAffordAndUsesIt) {
    startLevel(1, 1600);
    EXPECT_TRUE(gassyCannonUsedWithin(30));
    EXPECT_EQ(host.settings()->GetInt("gassyreferenceTXT", 0), 2);
    EXPECT_LT(shopManager::coins, 1500)
        << "the gassy cannon, the one gun it can pay for, took 1500 of its 1600";
    EXPECT_EQ(world.Find("gunShopPanel"), nullptr) << "the shop is closed again";
}

TEST_F(PilotGunsTest, WithoutCoinsThePilotNeverPicksALockedGun) {
    startLevel(1);
    EXPECT_FALSE(gassyCannonUsedWithin(30));
    EXPECT_FALSE(host.settings()->HasKey("gassyreferenceTXT"));
    EXPECT_EQ(world.Find("gunShopPanel"), nullptr) << "no locked gun's key opened the shop";
}

}  // namespace
}  // namespace pb
