/*
 * Drives robotDamage hits through an enemyHealthbar into a Slider, and checks both the slider's
 * value and whether its object is shown. Each table row gets a world of its own and one frame to
 * start the robot, then its hits in order, with damage adding up from hit to hit. A last test
 * leaves the bar's slider unset.
 */
#include <gtest/gtest.h>

#include "combat/combat_world.h"

namespace pb {
namespace {

struct BarAfterHit {
    int damage;
    float value;
    bool shown;
};

struct ThresholdCase {
    const char* what;
    int maxHealth;
    bool placedShown;
    std::vector<BarAfterHit> hits;
};

// The bar is shown below 100 whatever the maximum: 250 - 100 leaves 150, hidden; 60 more leaves
// 90, shown.
const ThresholdCase kThresholds[] = {
    {"default maximum, placed hidden", 100, false, {{30, 70, true}, {70, 0, true}}},
    {"larger maximum hides at 100 or more", 250, true, {{100, 150, false}, {60, 90, true}}},
    {"a hit that does no damage hides a full bar", 100, true, {{0, 100, false}}},
    {"the bar rests at its minimum below zero", 100, false, {{130, 0, true}}},
};

TEST(EnemyHealthbarTest, TheSliderShowsOnlyBelowAFixedHundred) {
    for (const ThresholdCase& c : kThresholds) {
        SCOPED_TRACE(c.what);
        test::CombatWorld game;
        GameObject& sliderObject = game.world.CreateObject("slider");
        Slider& slider = sliderObject.AddComponent<Slider>();
        sliderObject.SetActive(c.placedShown);
        auto& healthbar = game.world.CreateObject("healthbar").AddComponent<enemyHealthbar>();
        healthbar.slider = slider;
        auto& robot = game.world.CreateObject("robot").AddComponent<robotDamage>();
        robot.maxHealth = c.maxHealth;
        robot.healthBar = healthbar;
        game.frame();

        EXPECT_EQ(robot.currentHealth, c.maxHealth);
        EXPECT_EQ(slider.maxValue, float(c.maxHealth));
        EXPECT_EQ(slider.value, float(c.maxHealth));
        // Filling the bar at the start leaves its visibility as placed; the threshold applies from
        // the first hit on.
        EXPECT_EQ(sliderObject.activeSelf(), c.placedShown);
        for (const BarAfterHit& hit : c.hits) {
            robot.TakeDamage(hit.damage);
            EXPECT_EQ(slider.value, hit.value) << hit.damage;
            EXPECT_EQ(sliderObject.activeSelf(), hit.shown) << hit.damage;
        }
        // After 130 on 100 the health is -30 while the slider rests at 0, so death is judged by
        // the health.
        EXPECT_EQ(robot.gameObject().destroyRequested(), robot.currentHealth <= 0);
    }
}

TEST(EnemyHealthbarTest, ABarWithoutASliderDoesNothing) {
    test::CombatWorld game;
    auto& healthbar = game.world.CreateObject("healthbar").AddComponent<enemyHealthbar>();
    healthbar.SetMaxHealth(100);
    healthbar.SetHealth(20);
    EXPECT_TRUE(healthbar.gameObject().activeSelf());
}

}  // namespace
}  // namespace pb
