/*
 * Implements the renderer interface without drawing: screen-space calls become Draw records
 * appended to `draws` in call order. beginFrame empties the list, so after a frame it holds that
 * frame alone, and of() picks out one kind. Text boxes are sized with the same measure functions
 * the interface offers to callers, so a test can work out positions by arithmetic.
 */
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace pb::test {

// Keeps every screen-space draw with its geometry, so tests can check where widgets land.
class RecordingRenderer final : public Renderer {
public:
    // Plain and bold text share Text and are told apart by Draw::bold.
    enum class Kind { Rect, Panel, Circle, Sprite, Text, Triangle };
    struct Draw {
        Kind kind;
        ScreenRect rect{};  // circles: the bounding square
        Color color{};
        std::string text;
        // Stays 0 for everything but text.
        float pixelHeight = 0;
        bool bold = false;
        // Set for triangles only.
        Vec2 tip{};
    };

    RecordingRenderer(int width = 1920, int height = 1080) : width_(width), height_(height) {}

    void beginFrame(const CameraView&) override { draws.clear(); }
    // Takes a SpriteDraw and not a screen rectangle, so it is left out of the record.
    void drawSprite(const SpriteDraw&) override {}
    void drawScreenRect(const ScreenRect& r, Color c) override { draws.push_back({Kind::Rect, r, c, {}, 0}); }
    // Only the rectangle and the fill colour are kept; the two floats and the second colour are
    // dropped.
    void drawScreenPanel(const ScreenRect& r, float, Color fill, float, Color) override {
        draws.push_back({Kind::Panel, r, fill, {}, 0});
    }
    void drawScreenCircle(Vec2 centre, float radius, Color c) override {
        // A circle at (100, 50) with radius 10 is stored as x 90, y 40, 20 wide and 20 high.
        draws.push_back(
            {Kind::Circle, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, {}, 0});
    }
    // The bounding box, and the first corner (an arrow's tip) in `tip`.
    void drawScreenTriangle(Vec2 a, Vec2 b, Vec2 c, Color colour) override {
        // Corners (10, 5), (0, 20) and (20, 20) give x 0, y 5, 20 wide and 15 high, whatever order
        // they come in.
        const float x0 = std::min({a.x, b.x, c.x}), y0 = std::min({a.y, b.y, c.y});
        const float x1 = std::max({a.x, b.x, c.x}), y1 = std::max({a.y, b.y, c.y});
        draws.push_back({Kind::Triangle, {x0, y0, x1 - x0, y1 - y0}, colour, {}, 0});
        draws.back().tip = a;
    }
    void drawScreenSprite(TextureId, const ScreenRect& r, Color tint) override {
        draws.push_back({Kind::Sprite, r, tint, {}, 0});
    }
    void drawScreenText(const std::string& text, Vec2 topLeft, float pixelHeight, Color c) override {
        // "abcd" at height 18 gets a box 4 * 18 * 0.55 = 39.6 wide and 21.6 high.
        Vec2 size = measureText(text, pixelHeight);
        draws.push_back({Kind::Text, {topLeft.x, topLeft.y, size.x, size.y}, c, text, pixelHeight, false});
    }
    void drawScreenBoldText(const std::string& text, Vec2 topLeft, float pixelHeight, Color c) override {
        Vec2 size = measureBoldText(text, pixelHeight);
        draws.push_back({Kind::Text, {topLeft.x, topLeft.y, size.x, size.y}, c, text, pixelHeight, true});
    }
    // The headless renderer's estimate: every character the same width, a bold one wider.
    Vec2 measureText(const std::string& text, float pixelHeight) const override {
        // size() counts bytes, so a character outside ASCII measures wider than one letter.
        return {float(text.size()) * pixelHeight * 0.55f, pixelHeight * 1.2f};
    }
    Vec2 measureBoldText(const std::string& text, float pixelHeight) const override {
        return {float(text.size()) * pixelHeight * 0.6f, pixelHeight * 1.2f};
    }
    void endFrame() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool screenshot(const std::filesystem::path&) override { return false; }
    // Counts up before returning, so the first id is 1 and 0 is not handed out. The pixels are
    // ignored.
    TextureId createTexture(int, int, std::span<const uint8_t>) override { return ++textures_; }

    // Returns copies in draw order, so a result stays usable after the next beginFrame clears
    // `draws`.
    std::vector<Draw> of(Kind kind) const {
        std::vector<Draw> found;
        for (const Draw& d : draws)
            if (d.kind == kind) found.push_back(d);
        return found;
    }

    std::vector<Draw> draws;

private:
    int width_, height_;
    TextureId textures_ = 0;
};

}  // namespace pb::test
