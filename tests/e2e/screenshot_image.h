#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/command_run.h"

namespace pb::test {

struct Rgb {
    int r, g, b;
};

// A PNG written by the game's --screenshot, read back to count what is on screen.
class ScreenshotImage {
public:
    explicit ScreenshotImage(const std::filesystem::path& file) : image_(IMG_Load(file.string().c_str())) {}
    ~ScreenshotImage() {
        if (image_) SDL_FreeSurface(image_);
    }
    ScreenshotImage(const ScreenshotImage&) = delete;
    ScreenshotImage& operator=(const ScreenshotImage&) = delete;

    bool loaded() const { return image_ != nullptr; }
    int width() const { return image_->w; }
    int height() const { return image_->h; }

    Rgb at(int x, int y) const {
        auto* pixel = static_cast<const uint8_t*>(image_->pixels) + y * image_->pitch +
                      x * image_->format->BytesPerPixel;
        uint32_t value = 0;
        std::memcpy(&value, pixel, image_->format->BytesPerPixel);
        uint8_t r, g, b;
        SDL_GetRGB(value, image_->format, &r, &g, &b);
        return {r, g, b};
    }
    // How many pixels of the rectangle [x0, x1) × [y0, y1) pass the test.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y));
        return n;
    }

private:
    SDL_Surface* image_;
};

// Runs the game in a real window on a virtual X display. xvfb-run -a can lose the race for a
// display number to another test starting a server at the same moment; a later try gets the next
// free one. The video driver is unset so a suite run with the dummy driver still gets a window.
// The display is large enough for any window a test opens with --window.
inline int runInVirtualDisplay(const std::string& arguments, const std::filesystem::path& output) {
    std::string command =
        "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 2560x1440x24' " PB_EXECUTABLE
        " " +
        arguments + " >" + output.string() + " 2>&1";
    int status = -1;
    for (int attempt = 0; attempt < 3 && status != 0; ++attempt) status = std::system(command.c_str());
    return status;
}

inline bool virtualDisplayAvailable() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// One run of the game in a window: fixed 1/60 s frames up to `frames`, of which only the last is
// drawn and pictured, at the window's size, from a data folder of its own. `name` tells apart the
// runs of one test.
struct Shot {
    std::string arguments;
    int frames = 0;
    int width = 1280;
    int height = 720;
    std::string name = "shot";
};

// The screenshot tests' fixture: each test has a fresh folder for its runs.
class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!virtualDisplayAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = freshScratchFolder(
            std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-");
    }

    // Plays the run, then reads back its picture, which must be the window's size, and its state dump.
    void shoot(const Shot& shot) {
        const std::filesystem::path base = dir / shot.name;
        const std::filesystem::path picture = base.string() + ".png", dump = base.string() + ".json",
                                    output = base.string() + ".out";
        const std::string last = std::to_string(shot.frames);
        const int status =
            runInVirtualDisplay("--fixed-step --frames " + last + " --draw-from " + last + " --window " +
                                    std::to_string(shot.width) + "x" + std::to_string(shot.height) +
                                    " --data-dir " + base.string() + " --screenshot " + picture.string() +
                                    " --dump-state " + dump.string() + " " + shot.arguments,
                                output);
        ASSERT_EQ(status, 0) << std::ifstream(output).rdbuf();
        Taken& taken = shots_[shot.name];
        taken.image = std::make_unique<ScreenshotImage>(picture);
        ASSERT_TRUE(taken.image->loaded()) << IMG_GetError();
        ASSERT_EQ(taken.image->width(), shot.width);
        ASSERT_EQ(taken.image->height(), shot.height);
        std::ifstream in(dump);
        taken.state = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(taken.state.is_discarded()) << "the state dump " << dump << " is not JSON";
    }
    const ScreenshotImage& image(const std::string& name = "shot") const { return *shots_.at(name).image; }
    const nlohmann::json& state(const std::string& name = "shot") const { return shots_.at(name).state; }

    // An input script for a run to play with --input.
    std::filesystem::path script(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = dir / (name + ".jsonl");
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dir;

private:
    struct Taken {
        std::unique_ptr<ScreenshotImage> image;
        nlohmann::json state;
    };
    std::map<std::string, Taken> shots_;
};

}  // namespace pb::test
