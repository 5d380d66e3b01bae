// The screens the local services put over the game, as a player sees them in a real window under
// Xvfb: the test advert over the gun shop, counting down with its Skip button, and the store's
// purchase sheet over the coin store with the pack's title, price and buttons.
#include <gtest/gtest.h>

#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

class ServiceScreensScreenshotTest : public pb::test::ScreenshotTest {
protected:
    // Taps `button` in `scene` on frame `tapAt` and pictures frame `frame`.
    void tap(const std::string& scene, const std::string& button, int tapAt, int frame) {
        const auto input =
            script("tap", "{\"scene\": \"" + scene + "\"}\n{\"frame\": " + std::to_string(tapAt) +
                              ", \"tap\": \"" + button + "\"}\n");
        shoot({.arguments = "--input " + input.string(), .frames = frame});
    }
};

TEST_F(ServiceScreensScreenshotTest, TheAdvertCoversTheShopCountingDownWithItsSkipButton) {
    // Four seconds into the six-second advert: past the skip delay, two seconds to go.
    ASSERT_NO_FATAL_FAILURE(tap("gun_shop", "coinAdButton", 60, 60 + 4 * 60 + 20));
    const pb::test::ScreenshotImage& shot = image();
    auto cardBlue = [](Rgb c) { return c.b > 70 && c.b < 100 && c.r < 40 && c.g > 30 && c.g < 60; };
    auto gold = [](Rgb c) { return c.r > 230 && c.g > 190 && c.b < 140; };
    auto white = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto grey = [](Rgb c) {
        return c.r > 75 && c.r < 105 && c.g > 85 && c.g < 110 && c.b > 105 && c.b < 135;
    };
    auto shopGold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    EXPECT_GT(shot.count(180, 110, 1100, 600, cardBlue), 200000) << "the advert's card";
    EXPECT_GT(shot.count(480, 170, 800, 215, gold), 1500) << "its title";
    EXPECT_GT(shot.count(590, 300, 690, 400, white), 1500) << "the countdown";
    EXPECT_GT(shot.count(520, 452, 800, 468, gold), 2500) << "the progress bar, two thirds along";
    EXPECT_GT(shot.count(862, 130, 1058, 190, grey), 5000) << "the Skip button";
    EXPECT_LT(shot.count(1060, 30, 1250, 75, shopGold), 50) << "the shop's coin label is covered";
}

TEST_F(ServiceScreensScreenshotTest, TheStoreSheetShowsThePacksTitleAndPriceOverTheCoinStore) {
    ASSERT_NO_FATAL_FAILURE(tap("coin_store", "pack3", 5, 40));
    const pb::test::ScreenshotImage& shot = image();
    auto sheet = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 240; };
    auto ink = [](Rgb c) { return c.r < 40 && c.g < 40 && c.b < 60; };
    auto priceGreen = [](Rgb c) { return c.g > 90 && c.g < 130 && c.r < 40 && c.b > 45 && c.b < 85; };
    auto buyGreen = [](Rgb c) { return c.g > 140 && c.r < 50 && c.b > 60 && c.b < 90; };
    EXPECT_GT(shot.count(280, 280, 1000, 690, sheet), 150000) << "the sheet";
    EXPECT_GT(shot.count(500, 360, 780, 400, ink), 1500) << "the pack's title";
    EXPECT_GT(shot.count(540, 465, 740, 520, priceGreen), 2500) << "its price";
    EXPECT_GT(shot.count(650, 582, 897, 657, buyGreen), 12000) << "the Buy button";
}

}  // namespace
