// What a gun card says of its gun, from the gun table: damage, rate of fire, mana.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/economy/gun_stats.h"
#include "game/shared/gun_table.h"
#include "support/game_world.h"

namespace pb {
namespace {

// Pins the wording on made-up rows first, then lets the component find its row by gun id and write
// the line into the Text on its own object. The second test takes its expected text from
// GunStats::line, so only the first would notice a changed wording.
TEST(GunStatsTest, TheLineSaysHowAGunHurtsAndWhatItsSpecialCosts) {
    struct Case {
        int damage;
        float rate;
        int mana;
        const char* line;
    };
    // The rate is the seconds between shots, shown inverted: 1 / 0.25 gives 4 shots/s. A rate of 0
    // cannot be inverted and reads "on touch".
    const Case cases[] = {
        {30, 0.5f, 25, "30 dmg · 2 shots/s · 25 MP"},
        {20, 0.25f, 0, "20 dmg · 4 shots/s · no mana"},
        {40, 0, 0, "40 dmg · on touch · no mana"},
    };
    for (const Case& c : cases) {
        GunRow row;
        row.damage = c.damage;
        row.rate = c.rate;
        row.mana = c.mana;
        EXPECT_EQ(GunStats::line(row), c.line);
    }
}

TEST(GunStatsTest, ACardShowsItsGunsRowAndAnUnknownGunLeavesTheLabel) {
    test::GameWorld game;
    const GunRow& gassy = gunTable().sold(gunTable().findSold("gassy").value());
    GameObject& card = game.world.CreateObject("Stats");
    Text& shown = card.AddComponent<Text>();
    card.AddComponent<GunStats>().gun = "gassy";
    GameObject& stray = game.world.CreateObject("Stats");
    Text& left = stray.AddComponent<Text>();
    left.setText("as placed");
    // No gun has this id.
    stray.AddComponent<GunStats>().gun = "gasy";
    game.frame();
    EXPECT_EQ(shown.text, GunStats::line(gassy));
    EXPECT_EQ(left.text, "as placed");
}

}  // namespace
}  // namespace pb
