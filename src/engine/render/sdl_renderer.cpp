/*
 * Turns the engine's draw calls into SDL2 calls on one SDL_Renderer, made for a window or for a
 * surface held in memory. World sprites are only queued by drawSprite; flushWorld sorts and draws
 * them before the first screen-space draw, viewport change or end of frame, so the UI lands on top
 * of them. A frame runs setViewport if needed, then beginFrame, draws and endFrame, which also
 * keeps the pixels that screenshot later writes. When no renderer could be made, draw calls do
 * nothing and createTexture still hands out ids.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl_on_display.h"
#include "engine/render/text_renderer.h"

namespace pb {

namespace {

// Clamps before scaling because a value beyond a byte would wrap in the cast: 1.7 gives 255, and
// 0.5 gives 128 after rounding 127.5.
Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// `applied` mirrors what SDL holds for this texture, so it may only change together with the SDL
// calls here. Its first value has to match a new SDL texture, which starts as opaque white, or the
// first tint would be skipped wrongly.
void tint(SDL_Texture* texture, Color& applied, Color wanted) {
    if (wanted == applied) return;
    SDL_SetTextureColorMod(texture, channel(wanted.r), channel(wanted.g), channel(wanted.b));
    SDL_SetTextureAlphaMod(texture, channel(wanted.a));
    applied = wanted;
}

// Returns null when SDL cannot make the texture; otherwise the caller owns it. RGBA32 names the
// byte order in memory on either endianness, so the pixels go in unconverted at four bytes each.
SDL_Texture* makeTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    // A new texture copies its pixels without blending, so transparent parts would cover what is
    // behind them if this were not set.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

// Tries up to three renderers in turn and keeps the first that works. The window stays the
// caller's; the destructor does not destroy it.
SdlRenderer::SdlRenderer(SDL_Window* window, Options options) : options_(options) {
    if (!window) {
        spdlog::error("cannot draw: there is no window");
        return;
    }
    // GL on the CPU draws our sprites no faster than SDL's own software renderer, and costs a
    // tenth of a second to start (far more while its shader cache is cold). A renderer the player
    // picked through SDL's hint is left to SDL.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && glRunsInSoftware(window)) {
        // Must be set before the renderer is made: SDL may otherwise present the software
        // renderer's window surface through an accelerated texture, bringing back the GL start-up
        // this branch avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // Also reached when the software attempt above failed, so that choice is a preference and not
    // the last word.
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) {
        spdlog::warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        spdlog::error("cannot draw in the window: {}", SDL_GetError());
        return;
    }
    finishSetUp();
}

// Sizes below 1 are raised to 1, so a 0x0 request still yields a one-pixel picture. The software
// renderer draws straight into picture_, which therefore has to outlive it.
SdlRenderer::SdlRenderer(int width, int height, Options options) : options_(options) {
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    renderer_ = picture_ ? SDL_CreateSoftwareRenderer(picture_) : nullptr;
    if (!renderer_) {
        spdlog::error("cannot draw a {}x{} picture: {}", width, height, SDL_GetError());
        return;
    }
    finishSetUp();
}

// Both constructors end here, and only with a renderer in hand, so a null text_ elsewhere means
// there is no renderer. The blend mode applies to filled rectangles; without it a translucent one
// would overwrite what is under it.
void SdlRenderer::finishSetUp() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<TextRenderer>(renderer_);
    updateOutputSize();
    spdlog::info("drawing with SDL's {} renderer at {}x{} pixels", backendName(), width_, height_);
}

// The order matters: the text renderer was built on renderer_ and goes first, then the textures,
// since SDL_DestroyRenderer frees those still attached to it. The surface goes last because the
// software renderer draws into it.
SdlRenderer::~SdlRenderer() {
    text_.reset();
    for (Texture& t : textures_) {
        if (t.picture) SDL_DestroyTexture(t.picture);
        if (t.silhouette) SDL_DestroyTexture(t.silhouette);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (picture_) SDL_FreeSurface(picture_);
}

// The name belongs to SDL's driver and not to the local `info`, so the pointer stays good after
// the return.
const char* SdlRenderer::backendName() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

void SdlRenderer::setFontPath(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    if (text_) text_->setFontPaths(regular, bold);
}

namespace {

// The viewport as whole pixels inside the output, so that a window made smaller since it was set
// never draws outside itself.
SDL_Rect viewportInside(const ScreenRect& r, int width, int height) {
    // The position is clamped first, and the size then to the room left after it. In an output 800
    // wide, x 700 with w 300 becomes w 100, and x 900 becomes x 800 with w 0.
    int x = std::clamp(int(std::lround(r.x)), 0, width), y = std::clamp(int(std::lround(r.y)), 0, height);
    int w = std::clamp(int(std::lround(r.w)), 0, width - x),
        h = std::clamp(int(std::lround(r.h)), 0, height - y);
    return {x, y, w, h};
}

}  // namespace

// Asks SDL afresh on each call, so a resized window is noticed without an event. It is const, with
// mutable fields, so that width(), height() and outputSize() can refresh the sizes. Without a
// renderer the output stays 0 by 0.
void SdlRenderer::updateOutputSize() const {
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    width_ = outputWidth_;
    height_ = outputHeight_;
    if (viewport_) {
        SDL_Rect r = viewportInside(*viewport_, outputWidth_, outputHeight_);
        width_ = r.w;
        height_ = r.h;
    }
}

void SdlRenderer::setViewport(const ScreenRect& viewport) {
    // Queued sprites are placed using width_ and height_, so they have to be drawn before those
    // change to the new viewport's.
    flushWorld();
    viewport_ = viewport;
    updateOutputSize();
    if (!renderer_) return;
    SDL_Rect r = viewportInside(viewport, outputWidth_, outputHeight_);
    SDL_RenderSetViewport(renderer_, &r);
}

Vec2 SdlRenderer::outputSize() const {
    updateOutputSize();
    return {float(outputWidth_), float(outputHeight_)};
}

int SdlRenderer::width() const {
    updateOutputSize();
    return width_;
}

int SdlRenderer::height() const {
    updateOutputSize();
    return height_;
}

// Sprites still queued from before are dropped, not drawn. The camera is stored rather than
// applied, because sprites are converted to pixels only when they are flushed.
void SdlRenderer::beginFrame(const CameraView& view) {
    view_ = view;
    world_.clear();
    if (!renderer_) return;
    updateOutputSize();
    const Color& c = options_.background;
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    // Clears the whole output whatever viewport is set, which is how the margins around a
    // letterboxed picture get the background colour.
    SDL_RenderClear(renderer_);
    // endFrame sets SDL back to the whole output, so the stored viewport has to be applied again
    // each frame, clamped to the output's present size.
    if (viewport_) {
        SDL_Rect r = viewportInside(*viewport_, outputWidth_, outputHeight_);
        SDL_RenderSetViewport(renderer_, &r);
    }
}

void SdlRenderer::drawSprite(const SpriteDraw& sprite) {
    world_.push_back(sprite);
}

// Null for id 0, an id never handed out, or a texture that failed to be made. The pointer leads
// into textures_, so it must not be held across a createTexture call, which may move the vector.
const SdlRenderer::Texture* SdlRenderer::texture(TextureId id) const {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].picture) return nullptr;
    return &textures_[id - 1];
}

// A sort that is stable keeps sprites of equal order as they were submitted, so overlapping ones
// do not swap from frame to frame. Clearing at the end makes a second flush free and lets later
// sprites form a new group, drawn over what is already there.
void SdlRenderer::flushWorld() {
    if (world_.empty()) return;
    auto byOrder = [](const SpriteDraw& a, const SpriteDraw& b) { return a.order < b.order; };
    // The world's render pass hands its sprites over sorted already.
    if (!std::is_sorted(world_.begin(), world_.end(), byOrder))
        std::stable_sort(world_.begin(), world_.end(), byOrder);
    for (const SpriteDraw& s : world_) drawWorldSprite(s);
    world_.clear();
}

void SdlRenderer::drawWorldSprite(const SpriteDraw& s) {
    const Texture* t = texture(s.texture);
    if (!t || !renderer_ || view_.halfHeight <= 0) return;
    // Same mapping as worldToScreen, using the viewport's size. At 1280x720 with halfHeight 6 a
    // unit is 60 pixels, so a 1x1 sprite one unit right of and above the centre is centred on
    // (700, 300) and fills 60x60 from (670, 270).
    const float perUnit = float(height_) / (2 * view_.halfHeight);
    const float cx = (s.position.x - view_.centre.x) * perUnit + float(width_) / 2;
    const float cy = float(height_) / 2 - (s.position.y - view_.centre.y) * perUnit;
    const float w = std::abs(s.size.x) * perUnit, h = std::abs(s.size.y) * perUnit;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    // The rectangle uses absolute sizes, so the signs survive only as flips; a mirrored sprite
    // keeps its centre.
    const int flip = (s.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down: the same on screen.
    const double angle = -double(s.rotation);
    // Most sprites stand upright and unmirrored: the plain copy is the renderer's fast path.
    auto copy = [&](SDL_Texture* texture) {
        if (angle == 0 && flip == 0)
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
    };
    tint(t->picture, t->pictureTint, s.tint);
    copy(t->picture);
    // The silhouette blends over the picture: at flash 0.5 and full alpha a red of 0.2 becomes 0.2
    // * 0.5 + 0.5 = 0.6. Multiplying by the tint's alpha keeps a faded sprite from flashing more
    // strongly than it shows.
    if (s.flash > 0 && t->silhouette) {
        tint(t->silhouette, t->silhouetteTint, Color{1, 1, 1, s.tint.a * std::min(s.flash, 1.0f)});
        copy(t->silhouette);
    }
}

void SdlRenderer::drawScreenRect(const ScreenRect& rect, Color color) {
    flushWorld();
    if (!renderer_) return;
    // The draw colour is state of the whole renderer, shared with beginFrame's clear, so it is set
    // anew for each rectangle.
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

// Sends what mesh_ holds as one untextured triangle list. The texture coordinates are fillers;
// colour comes from the vertices, and SDL's interpolation between them produces the soft edges.
void SdlRenderer::drawMesh() {
    if (!renderer_ || mesh_.indices().empty()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh_.vertices().size());
    for (const MeshVertex& v : mesh_.vertices())
        vertices.push_back(SDL_Vertex{
            SDL_FPoint{v.position.x, v.position.y},
            SDL_Color{channel(v.colour.r), channel(v.colour.g), channel(v.colour.b), channel(v.colour.a)},
            SDL_FPoint{0, 0}});
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), int(vertices.size()), mesh_.indices().data(),
                       int(mesh_.indices().size()));
}

void SdlRenderer::drawScreenPanel(const ScreenRect& rect, float radius, Color fill, float border,
                                  Color borderColor) {
    flushWorld();
    // mesh_ is reused to keep its buffers, and its shapes append, so without this the previous
    // shape would be drawn again.
    mesh_.clear();
    mesh_.roundedRect(rect, radius, fill, border, borderColor);
    drawMesh();
}

void SdlRenderer::drawScreenCircle(Vec2 centre, float radius, Color color) {
    flushWorld();
    mesh_.clear();
    mesh_.circle(centre, radius, color);
    drawMesh();
}

void SdlRenderer::drawScreenTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    flushWorld();
    mesh_.clear();
    mesh_.triangle(a, b, c, color);
    drawMesh();
}

void SdlRenderer::drawScreenSprite(TextureId id, const ScreenRect& rect, Color color) {
    flushWorld();
    const Texture* t = texture(id);
    // A picture exists only if a renderer made it, so this check covers a missing renderer too.
    if (!t) return;
    tint(t->picture, t->pictureTint, color);
    const SDL_FRect dst{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderCopyF(renderer_, t->picture, nullptr, &dst);
}

// Flushes like the other screen draws, so text is never hidden by sprites submitted before it.
void SdlRenderer::drawScreenText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) {
    flushWorld();
    if (text_) text_->draw(text, topLeft, pixelHeight, color, false);
}

void SdlRenderer::drawScreenBoldText(const std::string& text, Vec2 topLeft, float pixelHeight, Color color) {
    flushWorld();
    if (text_) text_->draw(text, topLeft, pixelHeight, color, true);
}

// Without a renderer there is no text to measure, so layout code gets a size of zero here.
Vec2 SdlRenderer::measureText(const std::string& text, float pixelHeight) const {
    return text_ ? text_->measure(text, pixelHeight, false) : Vec2{};
}

Vec2 SdlRenderer::measureBoldText(const std::string& text, float pixelHeight) const {
    return text_ ? text_->measure(text, pixelHeight, true) : Vec2{};
}

// Draws the remaining sprites, which matters for a frame without UI, then keeps a copy of the
// output if asked and presents it.
void SdlRenderer::endFrame() {
    flushWorld();
    if (!renderer_) return;
    // Read before presenting: afterwards the back buffer's content is undefined. A minimised window
    // has no pixels; the frame before it stays the last one kept.
    // The picture is the whole output, the letterbox's margins with it.
    SDL_RenderSetViewport(renderer_, nullptr);
    updateOutputSize();
    const int width = outputWidth_, height = outputHeight_;
    if (options_.keepLastFrame && width > 0 && height > 0) {
        // RGB24 takes three bytes a pixel with no row padding, so 1280x720 needs 2,764,800 bytes.
        // The buffer keeps its allocation between frames.
        lastFrame_.resize(size_t(width) * size_t(height) * 3);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, lastFrame_.data(), width * 3) ==
            0) {
            lastWidth_ = width;
            lastHeight_ = height;
        } else {
            // The warning is logged once, not each frame. Zeroing the kept size makes screenshot
            // refuse instead of saving a buffer that was not properly filled.
            if (!readFailed_) spdlog::warn("cannot keep the frame for a screenshot: {}", SDL_GetError());
            readFailed_ = true;
            lastWidth_ = lastHeight_ = 0;
        }
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::screenshot(const std::filesystem::path& file) {
    if (lastWidth_ == 0 || lastHeight_ == 0) {
        spdlog::error("screenshot {} not written: no finished frame was kept", file.string());
        return false;
    }
    // The surface only borrows lastFrame_'s memory, so freeing it leaves the pixels alone. Its row
    // length has to match the one endFrame read with.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(lastFrame_.data(), lastWidth_, lastHeight_, 24,
                                                              lastWidth_ * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        spdlog::error("screenshot {} not written: {}", file.string(), SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) spdlog::error("screenshot {} not written: {}", file.string(), IMG_GetError());
    return saved;
}

// Makes two textures from one image: the picture and a white shape with the same alpha, used for
// hit flashes. If only the second fails, the sprite still draws but does not flash.
TextureId SdlRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba) {
    Texture t;
    // Sizes are widened before multiplying, so large dimensions do not overflow int. More pixels
    // than needed are accepted, and the rest is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        spdlog::error("a {}x{} texture needs {} bytes of pixels, got {}", width, height,
                      size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4, rgba.size());
    } else if (renderer_) {
        t.picture = makeTexture(renderer_, width, height, rgba.data());
        std::vector<uint8_t> white(rgba.begin(),
                                   rgba.begin() + ptrdiff_t(size_t(width) * size_t(height) * 4));
        for (size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
        t.silhouette = makeTexture(renderer_, width, height, white.data());
        if (!t.picture) spdlog::error("cannot make a {}x{} texture: {}", width, height, SDL_GetError());
    }
    // A texture that failed still takes its number, so ids stay the same with and without a screen.
    textures_.push_back(t);
    return TextureId(textures_.size());
}

}  // namespace pb
