#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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

}  // namespace pb::test
