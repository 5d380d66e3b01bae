#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pb {

class TextRenderer;

// The renderer over SDL2's 2D renderer on a window owned elsewhere: hardware accelerated where
// possible, SDL's software renderer otherwise. Sizes are the renderer's output in pixels, which on
// a high-DPI screen is more than the window's size in points.
class SdlRenderer final : public Renderer {
public:
    struct Options {
        bool vsync = true;
        // Keep a copy of every finished frame so that screenshot() can write it; off saves a read of
        // the whole frame from the graphics card each frame.
        bool keepLastFrame = true;
        Color background{0.055f, 0.067f, 0.094f, 1};
    };

    explicit SdlRenderer(SDL_Window* window) : SdlRenderer(window, Options{}) {}
    SdlRenderer(SDL_Window* window, Options options);
    // Draws in software into a picture of its own, with no window or display: for images the game
    // makes without a screen. ok() is false when the picture cannot be made.
    SdlRenderer(int width, int height, Options options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False when no renderer at all could be made for the window (logged); it then draws nothing.
    bool ok() const { return renderer_ != nullptr; }
    // The SDL renderer's name ("opengl", "software", ...).
    const char* backendName() const;
    // Text from these font files instead of the ones fontconfig finds.
    void setFontPath(const std::filesystem::path& regular, const std::filesystem::path& bold = {});
    void setKeepLastFrame(bool keep) { options_.keepLastFrame = keep; }

    void beginFrame(const CameraView& view) override;
    void drawSprite(const SpriteDraw& sprite) override;
    void drawScreenRect(const ScreenRect& rect, Color color) override;
    void drawScreenPanel(const ScreenRect& rect, float radius, Color fill, float border,
                         Color borderColor) override;
    void drawScreenCircle(Vec2 centre, float radius, Color color) override;
    void drawScreenTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override;
    void drawScreenSprite(TextureId texture, const ScreenRect& rect, Color tint) override;
    void drawScreenText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) override;
    Vec2 measureText(const std::string& text, float pixelHeight) const override;
    void drawScreenBoldText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) override;
    Vec2 measureBoldText(const std::string& text, float pixelHeight) const override;
    void endFrame() override;
    int width() const override;
    int height() const override;
    void setViewport(const ScreenRect& viewport) override;
    Vec2 outputSize() const override;
    bool screenshot(const std::filesystem::path& file) override;
    TextureId createTexture(int width, int height, std::span<const uint8_t> rgba) override;

private:
    struct Texture {
        SDL_Texture* picture = nullptr;
        SDL_Texture* silhouette = nullptr;  // the same shape in white, drawn over it for a hit flash
        // The tints SDL holds for them, so a sprite drawn as the last one was costs no calls.
        mutable Color pictureTint{}, silhouetteTint{};
    };

    void finishSetUp();
    void updateOutputSize() const;
    // World sprites wait until the first screen draw (or the end of the frame), then go back to front.
    void flushWorld();
    void drawWorldSprite(const SpriteDraw& sprite);
    void drawMesh();
    const Texture* texture(TextureId id) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* picture_ = nullptr;  // what an off-screen renderer draws into
    Options options_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<Texture> textures_;  // TextureId n is textures_[n - 1]
    std::vector<SpriteDraw> world_;
    ShapeMesh mesh_;
    CameraView view_{};
    mutable int width_ = 0, height_ = 0;              // the viewport's
    mutable int outputWidth_ = 0, outputHeight_ = 0;  // the whole output's
    std::optional<ScreenRect> viewport_;
    // The last finished frame, RGB, rows from the top.
    std::vector<uint8_t> lastFrame_;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool readFailed_ = false;
};

}  // namespace pb
