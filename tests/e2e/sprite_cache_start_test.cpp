// A second start in a window reads the sprite pictures the first one kept, draws none of its own
// before its first frame, and shows exactly the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "e2e/screenshot_image.h"
#include "support/command_run.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which the caller sees as a log without
// the line it looks for.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SpriteCacheStart, ASecondStartDrawsNothingBeforeItsFirstFrameAndLooksTheSame) {
    if (!pb::test::virtualDisplayAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = pb::test::freshScratchFolder("sprite-cache-start-");
    // The game inherits this variable, so both runs share one cache folder, which is new and empty
    // for the first. It stays set for the rest of this test process.
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const std::regex counts("rasterised ([0-9]+), read from the cache ([0-9]+)");
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        // Each run has its own data folder, so the cache is what the second start takes over from
        // the first.
        const fs::path data = dir / run;
        fs::create_directories(data);
        // The same seed and fixed steps make both runs reach the same frame 90, without which the
        // pictures could not be compared pixel by pixel.
        ASSERT_EQ(pb::test::runInVirtualDisplay(
                      "--scene 1 --autoplay --fixed-step --seed 7 --frames 90 --draw-from 90 "
                      "--data-dir " +
                          data.string() + " --screenshot " + (data / "shot.png").string(),
                      data / "out.txt"),
                  0)
            << "see " << data / "out.txt";
        std::smatch m;
        // The matches in m point into this string, so it has to outlive them.
        const std::string log = slurp(data / "packbreaker.log");
        ASSERT_TRUE(std::regex_search(log, m, counts)) << "no first frame in the log";
        const int drawn = std::stoi(m[1]), read = std::stoi(m[2]);
        if (std::string(run) == "first") {
            EXPECT_GT(drawn, 5);
            EXPECT_EQ(read, 0);
        } else {
            EXPECT_EQ(drawn, 0);
            EXPECT_GT(read, 5);
        }
    }
    EXPECT_GT(std::distance(fs::directory_iterator(dir / "cache" / "packbreaker" / "sprites"), {}), 5);
    const pb::test::ScreenshotImage first(dir / "first" / "shot.png"), second(dir / "second" / "shot.png");
    ASSERT_TRUE(first.loaded() && second.loaded());
    // The loop uses the first picture's size to read both, and at() does not check its bounds, so
    // the sizes must agree first.
    ASSERT_EQ(first.width(), second.width());
    ASSERT_EQ(first.height(), second.height());
    int differ = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const pb::test::Rgb a = first.at(x, y), b = second.at(x, y);
            // The whole comparison adds 0 or 1, so a pixel that differs in several channels counts
            // once.
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differ, 0);
}

}  // namespace
