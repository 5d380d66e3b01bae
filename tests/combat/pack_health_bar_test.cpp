#include <gtest/gtest.h>

#include "combat/combat_world.h"
#include "engine/ui/slider.h"
#include "game/ui/pack_health_bar.h"

namespace pb {
namespace {

TEST(PackHealthBarTest, StartsFullAtThePacksHealthAndFollowsItDown) {
    test::CombatWorld game;
    GameObject& pack = game.addTarget("powerPack");
    auto& receiver = pack.AddComponent<SpawnPointDamage>();
    receiver.health = 400;
    // Beside the pack rather than on it, so the bar outlives the pack's death and can be read.
    GameObject& bar = game.world.CreateObject("bar");
    auto& slider = bar.AddComponent<Slider>();
    auto& shown = bar.AddComponent<PackHealthBar>();
    shown.pack.reset(&receiver);
    shown.slider.reset(&slider);
    game.frame(0.02f);
    EXPECT_EQ(slider.maxValue, 400);
    EXPECT_EQ(slider.value, 400);
    receiver.TakeDamage(150);
    game.frame(0.02f);
    EXPECT_EQ(slider.value, 250);
    receiver.TakeDamage(300);  // the pack dies; the bar shows empty, not below
    game.frame(0.02f);
    EXPECT_EQ(slider.value, 0);
}

}  // namespace
}  // namespace pb
