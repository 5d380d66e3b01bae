// Guns that cost coins, as a player sees them in a real window under Xvfb: the gun shop's cards
// with their padlocks and prices, and the level's weapon bar locked but for the guns owned.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

// The padlocks and the prices are gold; no gun's picture is.
auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };

class GunShopScreenshotTest : public pb::test::ScreenshotTest {
protected:
    // The scene's 30th frame, with the gassy cannon owned.
    void open(const std::string& scene) {
        shoot(
            {.arguments = "--scene " + scene + " --set coins=5000 --set gassyreferenceTXT=2", .frames = 30});
    }
};

TEST_F(GunShopScreenshotTest, TheShopShowsEveryGunWithAPadlockButTheOwnedOne) {
    ASSERT_NO_FATAL_FAILURE(open("gun_shop"));
    const pb::test::ScreenshotImage& shot = image();
    // The padlock in each card's corner, row by row in the weapon bar's order: purple, fire, gassy
    // cannon, bubbles, then speed, white and chainsaw, which cost more than the 5000 coins, so their
    // cards, padlock and price are greyed.
    const std::array<std::pair<int, int>, 7> corners{
        {{316, 187}, {603, 187}, {889, 187}, {1176, 187}, {460, 381}, {746, 381}, {1033, 381}}};
    constexpr size_t kGassy = 2;
    auto padlock = [](Rgb c) { return c.r > 110 && c.g > 80 && c.r - c.b > 40; };
    EXPECT_LT(shot.count(869, 167, 909, 207, padlock), 20) << "the gassy cannon is owned: no padlock";
    for (size_t i = 0; i < corners.size(); ++i) {
        if (i == kGassy) continue;
        auto [x, y] = corners[i];
        EXPECT_GT(shot.count(x - 20, y - 20, x + 20, y + 20, padlock), 150) << "the padlock of card " << i;
        const bool affordable = i < 4;
        EXPECT_EQ(shot.count(x - 20, y - 20, x + 20, y + 20, gold) > 150, affordable)
            << "card " << i << (affordable ? " is live" : " is greyed");
    }
    EXPECT_GT(shot.count(723, 298, 843, 322, gold), 150) << "the gassy cannon's label says it is owned";
    EXPECT_GT(shot.count(1060, 30, 1250, 75, gold), 300) << "the coin label";
}

TEST_F(GunShopScreenshotTest, TheWeaponBarLocksEveryShopGunNotOwned) {
    ASSERT_NO_FATAL_FAILURE(open("level1"));
    const pb::test::ScreenshotImage& shot = image();
    // The eight selectors left to right: default, purple, red, gassy, clown, speed, white, chainsaw.
    const std::array<int, 8> left{347, 421, 496, 571, 645, 720, 795, 869};
    EXPECT_LT(shot.count(left[3], 30, left[3] + 64, 88, gold), 20) << "the owned gassy cannon is free";
    for (size_t i : {1u, 2u, 4u, 5u, 6u, 7u})
        EXPECT_GT(shot.count(left[i], 30, left[i] + 64, 88, gold), 150)
            << "the padlock and price of selector " << i;
}

}  // namespace
