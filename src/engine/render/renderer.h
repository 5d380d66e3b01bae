#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace pb {

// Where the view looks this frame, in world units.
struct CameraView {
    Vec2 centre{};
    float halfHeight = 6;
};

// Where a world point lands on a screen of `screen` pixels seen through `view` (y down, as the UI).
inline Vec2 worldToScreen(const CameraView& view, Vec2 point, Vec2 screen) {
    const float perUnit = view.halfHeight > 0 ? screen.y / (2 * view.halfHeight) : 0;
    return {(point.x - view.centre.x) * perUnit + screen.x / 2,
            screen.y / 2 - (point.y - view.centre.y) * perUnit};
}

using TextureId = uint32_t;

struct SpriteDraw {
    TextureId texture = 0;
    Vec2 position{};     // world units
    Vec2 size{1, 1};     // world units; a negative x flips the sprite
    float rotation = 0;  // degrees, counter-clockwise
    Color tint{};
    int order = 0;    // lower draws first
    float flash = 0;  // 0 to 1: how far the sprite is washed to white (a hit flash)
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
    // A rounded panel or button face; `radius` in pixels, `border` width 0 for none.
    virtual void drawScreenPanel(const ScreenRect& rect, float radius, Color fill, float border,
                                 Color borderColor) = 0;
    virtual void drawScreenCircle(Vec2 centre, float radius, Color color) = 0;
    virtual void drawScreenTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) = 0;
    // A texture (a sprite recipe's frame) stretched over `rect`.
    virtual void drawScreenSprite(TextureId texture, const ScreenRect& rect, Color tint) = 0;
    // `pixelHeight` is the font size in pixels; a "\n" starts a new line.
    virtual void drawScreenText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) = 0;
    // Width and height in pixels that drawScreenText would cover.
    virtual Vec2 measureText(const std::string& text, float pixelHeight) const = 0;
    // The bold face, for titles; a renderer without one draws the regular face.
    virtual void drawScreenBoldText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) {
        drawScreenText(text, topLeft, pixelHeight, color);
    }
    virtual Vec2 measureBoldText(const std::string& text, float pixelHeight) const {
        return measureText(text, pixelHeight);
    }
    virtual void endFrame() = 0;
    // The size of the viewport the frame is drawn in, in pixels: the whole output unless set.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws from here on inside `viewport` (pixels of the output, origin top left), which then is
    // the screen: coordinates start at its top left and nothing falls outside it. Set before
    // beginFrame, as the frame's screen; set again mid-frame to draw beyond it (around a letterboxed
    // picture). The frame's beginning clears the whole output. A renderer that only records what it
    // is asked to draw may keep to the whole output.
    virtual void setViewport(const ScreenRect&) {}
    virtual Vec2 outputSize() const { return {float(width()), float(height())}; }
    // Writes the last finished frame as a PNG; false (with a logged reason) when it cannot.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
    // A texture from straight-alpha RGBA pixels, row by row from the top; textures live as long as
    // the renderer. 0 is never a texture. A renderer that draws no pixels takes empty `rgba`.
    virtual TextureId createTexture(int width, int height, std::span<const uint8_t> rgba) = 0;
    // False for a renderer that only counts what it is asked to draw: pictures need not be made for it.
    virtual bool drawsPixels() const { return true; }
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
    void drawScreenPanel(const ScreenRect&, float, Color, float, Color) override { ++current_.rects; }
    void drawScreenCircle(Vec2, float, Color) override { ++current_.rects; }
    void drawScreenTriangle(Vec2, Vec2, Vec2, Color) override { ++current_.rects; }
    void drawScreenSprite(TextureId, const ScreenRect&, Color) override { ++current_.sprites; }
    void drawScreenText(const std::string&, Vec2, float, Color) override { ++current_.texts; }
    // A fixed-advance estimate, so layout runs the same with and without a font.
    Vec2 measureText(const std::string& text, float pixelHeight) const override {
        return {float(text.size()) * pixelHeight * 0.55f, pixelHeight * 1.2f};
    }
    void endFrame() override {
        last_ = current_;
        ++frames_;
    }
    int width() const override { return viewport_ ? int(viewport_->w) : width_; }
    int height() const override { return viewport_ ? int(viewport_->h) : height_; }
    void setViewport(const ScreenRect& viewport) override { viewport_ = viewport; }
    Vec2 outputSize() const override { return {float(width_), float(height_)}; }
    bool screenshot(const std::filesystem::path& file) override;
    TextureId createTexture(int, int, std::span<const uint8_t>) override { return ++textures_; }
    bool drawsPixels() const override { return false; }

    const FrameStats& lastFrame() const { return last_; }
    const CameraView& lastView() const { return view_; }
    uint64_t frames() const { return frames_; }

private:
    int width_, height_;
    std::optional<ScreenRect> viewport_;
    CameraView view_{};
    FrameStats current_{}, last_{};
    uint64_t frames_ = 0;
    TextureId textures_ = 0;
};

}  // namespace pb
