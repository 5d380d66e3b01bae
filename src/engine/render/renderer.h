#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/math.h"

namespace pb {

// Where the view looks this frame, in world units.
struct CameraView {
    Vec2 centre{};
    float halfHeight = 6;
};

using TextureId = uint32_t;

struct SpriteDraw {
    TextureId texture = 0;
    Vec2 position{};       // world units
    Vec2 size{1, 1};       // world units; a negative x flips the sprite
    float rotation = 0;    // degrees, counter-clockwise
    Color tint{};
    int order = 0;         // lower draws first
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
};

// What the game draws on: world sprites sorted back to front, then the UI in screen space.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const CameraView& view) = 0;
    virtual void drawSprite(const SpriteDraw& sprite) = 0;
    virtual void drawScreenRect(const ScreenRect& rect, Color color) = 0;
    virtual void drawScreenText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) = 0;
    virtual void endFrame() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Writes the last finished frame as a PNG; false (with a logged reason) when it cannot.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
};

// Draws nothing; counts what it was asked to draw so headless runs and tests can check a frame.
class HeadlessRenderer final : public Renderer {
public:
    struct FrameStats {
        int sprites = 0;
        int rects = 0;
        int texts = 0;
    };

    HeadlessRenderer(int width = 1280, int height = 720) : width_(width), height_(height) {}

    void beginFrame(const CameraView& view) override {
        view_ = view;
        current_ = {};
    }
    void drawSprite(const SpriteDraw&) override { ++current_.sprites; }
    void drawScreenRect(const ScreenRect&, Color) override { ++current_.rects; }
    void drawScreenText(const std::string&, Vec2, float, Color) override { ++current_.texts; }
    void endFrame() override {
        last_ = current_;
        ++frames_;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool screenshot(const std::filesystem::path& file) override;

    const FrameStats& lastFrame() const { return last_; }
    const CameraView& lastView() const { return view_; }
    uint64_t frames() const { return frames_; }

private:
    int width_, height_;
    CameraView view_{};
    FrameStats current_{}, last_{};
    uint64_t frames_ = 0;
};

}  // namespace pb
