// What the player sees in a shipped level: the weapon in hand framed on the weapon bar, whichever
// way it was chosen (keys, taps, the gamepad), and a hit flashing the player white and pulsing the screen's
// rim red (with reduced flashes, a gentle rim only).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/edge_glow.h"
#include "game/economy/gun_ownership.h"
#include "game/player/bar.h"
#include "game/player/weapon_switching.h"
#include "game/shared/player_options.h"
#include "support/level_session.h"

namespace pb {
namespace {

// The helpers look their object up on each call and dereference the result unchecked, so a level
// has to be loaded first. In return, a value read after more frames is the current one.
class PlayerFeedback : public test::LevelSession {
protected:
    GameObject& player() { return *world.FindWithTag("Player"); }
    float rim() { return world.Find("hitEdge")->GetComponent<EdgeGlow>()->intensity(); }
    float flash() { return player().GetComponent<SpriteRenderer>()->flashLeft; }
};

TEST_F(PlayerFeedback, AHitFlashesThePlayerAndPulsesTheRimAndReducedFlashesKeepOnlyAGentleRim) {
    startLevel(1);
    frames(2);
    bar& health = *player().GetComponent<bar>();
    EXPECT_EQ(rim(), 0);

    health.TakeDamage(10);
    frames(3);
    // Both effects fade, so they are read three frames after the hit. Forty frames later both have
    // to be back at exactly 0.
    EXPECT_GT(flash(), 0);
    EXPECT_GT(rim(), 0.5f);
    frames(40);
    EXPECT_EQ(rim(), 0) << "short";
    EXPECT_EQ(flash(), 0);

    // From full health, a loss of 10 healed by 50 overshoots the cap by 40. The drop back to the
    // cap must not be taken for damage.
    health.regenerate(50);
    frames(3);
    EXPECT_EQ(rim(), 0) << "health over the cap cut back is no hit";

    host.settings()->SetInt(player_options::kReduceFlashesKey, 1);
    float strongest = 0;
    health.TakeDamage(10);
    // The pulse changes from frame to frame, so its peak is gathered one frame at a time. It has
    // to stay within 0.4, where the ordinary pulse above passed 0.5.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_EQ(flash(), 0) << "no white flash";
        strongest = std::max(strongest, rim());
    }
    EXPECT_GT(strongest, 0.1f);
    EXPECT_LE(strongest, 0.4f) << "a gentle tint";
}

TEST_F(PlayerFeedback, TheWeaponBarFramesTheWeaponInHandHoweverItWasChosen) {
    resetGameStatics();
    ASSERT_TRUE(host.ok());
    for (ShopGun gun = 0; gun < gunTable().soldCount(); ++gun)
        host.settings()->SetInt(gunTable().sold(gun).saved, kOwned);
    ASSERT_TRUE(host.scenes().loadFirst(1).empty());
    frames(2);
    const std::array<const char*, 8> selectors{"select_defaultgun", "select_purplegun", "select_redgun",
                                               "select_gassygun",   "select_clowngun",  "select_speedgun",
                                               "select_whitegun",   "select_chainsaw"};
    // Joins the names of all framed selectors with spaces. Two framed at once give a string that
    // equals no single name, and none framed gives an empty one, so each comparison below also
    // proves that exactly one is framed.
    auto chosen = [&] {
        std::string found;
        for (const char* name : selectors)
            if (world.Find(name)->GetComponent<Button>()->chosen())
                found += found.empty() ? name : std::string(" ") + name;
        return found;
    };
    EXPECT_EQ(chosen(), "select_defaultgun") << "the level starts on the default gun";
    const std::array<const char*, 8> keys{"1", "2", "3", "4", "5", "6", "7", "8"};
    // Index 2 presses "3" and expects the red gun, index 7 presses "8" for the chainsaw. The order
    // jumps both ways along the bar.
    for (size_t i : {2u, 7u, 4u, 1u}) {
        press(keys[i]);
        EXPECT_EQ(chosen(), selectors[i]) << "key " << keys[i];
    }
    world.Find("select_speedgun")->GetComponent<Button>()->Click();  // a tap's press
    frames(1);
    EXPECT_EQ(chosen(), "select_speedgun");
    // Calls the switch by its registered name without going through a button, so the frame has to
    // follow the weapon in hand and not the click.
    TypeRegistry::instance()
        .find("weaponSwitching")
        ->findOperation("defaultgun")
        ->call(*player().GetComponent<weaponSwitching>(), {});
    frames(1);
    EXPECT_EQ(chosen(), "select_defaultgun");
}

// A gamepad has no number keys: Y and X step along the bar, round its ends, past the locked guns.
TEST_F(PlayerFeedback, TheGamepadStepsTheWeaponInHandAlongTheBarPastTheLockedGuns) {
    resetGameStatics();
    ASSERT_TRUE(host.ok());
    // With these two owned beside the default gun, the pad has three stops: default, red and
    // white.
    host.settings()->SetInt("firereferenceTXT", kOwned);
    host.settings()->SetInt("whitereferenceTXT", kOwned);
    ASSERT_TRUE(host.scenes().loadFirst(1).empty());
    frames(2);
    // Gives "another" when none of the three stops is framed, which is how a step onto a locked
    // gun would show.
    auto held = [&] {
        for (const char* name : {"select_defaultgun", "select_redgun", "select_whitegun"})
            if (world.Find(name)->GetComponent<Button>()->chosen()) return std::string(name);
        return std::string("another");
    };
    // Press and release each get a frame of their own, so that repeated presses of one button
    // arrive as separate steps.
    auto pad = [&](PadButton button) {
        frontend.input.padButton(button, true);
        frames(1);
        frontend.input.padButton(button, false);
        frames(1);
    };
    struct Step {
        PadButton button;
        const char* lands;
    };
    // Three presses of Y go red, white and round the end to default; X then goes back round to
    // white and on to red, so both directions cross the end.
    for (const Step& s : {Step{PadButton::Y, "select_redgun"}, Step{PadButton::Y, "select_whitegun"},
                          Step{PadButton::Y, "select_defaultgun"}, Step{PadButton::X, "select_whitegun"},
                          Step{PadButton::X, "select_redgun"}}) {
        pad(s.button);
        EXPECT_EQ(held(), s.lands);
    }
}

}  // namespace
}  // namespace pb
