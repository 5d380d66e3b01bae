#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace pb::test {

// Keeps every world sprite of the frame in the order it was handed over (the UI tests have their own recorder
// of screen draws).
class SpriteRecorder final : public Renderer {
public:
    SpriteRecorder(int width = 1600, int height = 900) : width_(width), height_(height) {}

    void beginFrame(const CameraView& view) override {
        this->view = view;
        sprites.clear();
    }
    void drawSprite(const SpriteDraw& sprite) override { sprites.push_back(sprite); }
    void drawScreenRect(const ScreenRect&, Color) override {}
    void drawScreenPanel(const ScreenRect&, float, Color, float, Color) override {}
    void drawScreenCircle(Vec2, float, Color) override {}
    void drawScreenTriangle(Vec2, Vec2, Vec2, Color) override {}
    void drawScreenSprite(TextureId, const ScreenRect&, Color) override {}
    void drawScreenText(const std::string&, Vec2, float, Color) override {}
    Vec2 measureText(const std::string&, float) const override { return {}; }
    void endFrame() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool screenshot(const std::filesystem::path&) override { return false; }
    TextureId createTexture(int, int, std::span<const uint8_t> rgba) override {
        pictures.emplace_back(rgba.begin(), rgba.end());
        return ++textures;
    }

    CameraView view{};
    std::vector<SpriteDraw> sprites;
    TextureId textures = 0;
    std::vector<std::vector<uint8_t>> pictures;  // texture n's pixels are pictures[n - 1]

private:
    int width_, height_;
};

}  // namespace pb::test
