// The screens the local services put over the game, as a player sees them in a real window under
// Xvfb: the test advert over the gun shop, counting down with its Skip button, and the store's
// purchase sheet over the coin store with the pack's title, price and buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/screenshot_image.h"

namespace {

using pb::test::Rgb;

class ServiceScreensScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!pb::test::virtualDisplayAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = std::filesystem::path(testing::TempDir()) / "service-screens-shot";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Taps `button` in `scene` on frame `tapAt` and pictures frame `frame`.
    pb::test::ScreenshotImage shoot(const std::string& scene, const std::string& button, int tapAt,
                                    int frame) {
        const auto input = dir / "tap.jsonl";
        std::ofstream(input) << "{\"scene\": \"" << scene << "\"}\n{\"frame\": " << tapAt << ", \"tap\": \""
                             << button << "\"}\n";
        const auto shot = dir / (scene + ".png");
        const std::string bound = std::to_string(frame);
        int status = pb::test::runInVirtualDisplay(
            "--input " + input.string() + " --fixed-step --frames " + bound + " --draw-from " + bound +
                " --data-dir " + (dir / "data").string() + " --screenshot " + shot.string(),
            dir / "out.txt");
        EXPECT_EQ(status, 0) << "see " << (dir / "out.txt");
        return pb::test::ScreenshotImage(shot);
    }

    std::filesystem::path dir;
};

TEST_F(ServiceScreensScreenshotTest, TheAdvertCoversTheShopCountingDownWithItsSkipButton) {
    // Four seconds into the six-second advert: past the skip delay, two seconds to go.
    pb::test::ScreenshotImage image = shoot("gun_shop", "coinAdButton", 60, 60 + 4 * 60 + 20);
    ASSERT_TRUE(image.loaded());
    auto cardBlue = [](Rgb c) { return c.b > 70 && c.b < 100 && c.r < 40 && c.g > 30 && c.g < 60; };
    auto gold = [](Rgb c) { return c.r > 230 && c.g > 190 && c.b < 140; };
    auto white = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto grey = [](Rgb c) {
        return c.r > 75 && c.r < 105 && c.g > 85 && c.g < 110 && c.b > 105 && c.b < 135;
    };
    auto shopGold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    EXPECT_GT(image.count(180, 110, 1100, 600, cardBlue), 200000) << "the advert's card";
    EXPECT_GT(image.count(480, 170, 800, 215, gold), 1500) << "its title";
    EXPECT_GT(image.count(590, 300, 690, 400, white), 1500) << "the countdown";
    EXPECT_GT(image.count(520, 452, 800, 468, gold), 2500) << "the progress bar, two thirds along";
    EXPECT_GT(image.count(862, 130, 1058, 190, grey), 5000) << "the Skip button";
    EXPECT_LT(image.count(1060, 30, 1250, 75, shopGold), 50) << "the shop's coin label is covered";
}

TEST_F(ServiceScreensScreenshotTest, TheStoreSheetShowsThePacksTitleAndPriceOverTheCoinStore) {
    pb::test::ScreenshotImage image = shoot("coin_store", "pack3", 5, 40);
    ASSERT_TRUE(image.loaded());
    auto sheet = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 240; };
    auto ink = [](Rgb c) { return c.r < 40 && c.g < 40 && c.b < 60; };
    auto priceGreen = [](Rgb c) { return c.g > 90 && c.g < 130 && c.r < 40 && c.b > 45 && c.b < 85; };
    auto buyGreen = [](Rgb c) { return c.g > 140 && c.r < 50 && c.b > 60 && c.b < 90; };
    EXPECT_GT(image.count(280, 280, 1000, 690, sheet), 150000) << "the sheet";
    EXPECT_GT(image.count(500, 360, 780, 400, ink), 1500) << "the pack's title";
    EXPECT_GT(image.count(540, 465, 740, 520, priceGreen), 2500) << "its price";
    EXPECT_GT(image.count(650, 582, 897, 657, buyGreen), 12000) << "the Buy button";
}

}  // namespace
