/*
 * Turns the sprites and health bars in view into sprite draws and hands them to the renderer in
 * drawing order. drawWorld first stores the view's centre and half extents, which onScreen reads,
 * so the collecting steps must come after that. Both collectors pass their draws through add,
 * which fills a list of draws and a matching list of small keys. Only the keys are sorted, and
 * each finds its draw by its index, so the draws must stay where they were added until the frame's
 * last drawSprite.
 */
#include "engine/render/render_pass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/bar_fill.h"
#include "engine/render/health_bar.h"
#include "engine/render/letterbox.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"

namespace pb {

namespace {
// BarFill is not itself a Component, so the cast goes across from one base of the object to
// another; the first component that has both is used.
const BarFill* fillOf(const GameObject& object) {
    for (const auto& c : object.components())
        if (const auto* fill = dynamic_cast<const BarFill*>(c.get())) return fill;
    return nullptr;
}
}  // namespace

CameraView cameraViewOf(const World& world, Vec2 screen) {
    CameraView view;
    if (const VirtualCamera* camera = world.FindObjectOfType<VirtualCamera>()) {
        view.centre = camera->viewCentre(world.time().time);
        view.halfHeight = camera->orthographicSize;
        // On a 1024 by 768 screen a half height of 6 becomes 6 * 1.778 / 1.333 = 8, which keeps
        // the half width at 10.67. The default empty screen skips this and its division by zero.
        if (screen.x > 0 && screen.y > 0 && screen.x / screen.y < kLandscapeAspect)
            view.halfHeight *= kLandscapeAspect * screen.y / screen.x;
    }
    return view;
}

bool RenderPass::onScreen(const SpriteDraw& draw) const {
    // Half the diagonal is the farthest a corner gets from the centre at any rotation, so a sprite
    // partly in view is kept, at the price of a few just outside it. Squaring also drops the minus
    // sign of a flipped width.
    const float reach = 0.5f * std::sqrt(draw.size.x * draw.size.x + draw.size.y * draw.size.y);
    return std::abs(draw.position.x - viewCentre_.x) <= viewHalf_.x + reach &&
           std::abs(draw.position.y - viewCentre_.y) <= viewHalf_.y + reach;
}

void RenderPass::drawWorld(Renderer& renderer, const CameraView& view) {
    pending_.clear();
    keys_.clear();
    const float aspect = renderer.height() > 0 ? float(renderer.width()) / float(renderer.height()) : 1.0f;
    viewCentre_ = view.centre;
    viewHalf_ = {view.halfHeight * aspect, view.halfHeight};
    collectSprites();
    collectHealthBars(renderer);
    // The place in the list breaks the last ties, so a plain sort gives what a stable one would,
    // without the buffer a stable sort takes each frame.
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.serial != b.serial) return a.serial < b.serial;
        return a.piece != b.piece ? a.piece < b.piece : a.index < b.index;
    });
    for (const SortKey& key : keys_) renderer.drawSprite(pending_[key.index]);
}

void RenderPass::add(const SpriteDraw& draw, uint64_t serial, int piece) {
    // The index is the size of pending_ before the draw goes in, so the key has to be pushed
    // first.
    keys_.push_back({draw.order, piece, serial, uint32_t(pending_.size())});
    pending_.push_back(draw);
}

void RenderPass::collectSprites() {
    SpriteLibrary* library = world_.service<SpriteLibrary>();
    // Without a library there are no pictures to show, but the health bars are still drawn.
    if (!library) return;
    for (Component* c : world_.componentsOfType(typeIdOf<SpriteRenderer>())) {
        auto& sprite = static_cast<SpriteRenderer&>(*c);
        if (!sprite.visible || !sprite.isActiveAndEnabled() || sprite.blinkedOut()) continue;
        const SpriteState* shown = sprite.shown(*library);
        if (!shown || shown->frameCount == 0) continue;
        const GameObject& object = sprite.gameObject();
        // A size of zero means the sprite takes the world size of the state it shows.
        const Vec2 base = sprite.size == Vec2{} ? shown->worldSize : sprite.size;
        const Vec2 scale = object.lossyScale();
        SpriteDraw draw;
        draw.size = {base.x * scale.x * (sprite.flipX ? -1.0f : 1.0f), base.y * scale.y};
        draw.rotation = object.rotation();
        draw.tint = sprite.tint;
        draw.order = sprite.order;
        draw.flash = sprite.flashAmount();
        const Vec2 centre = object.position();
        // Nearly every sprite is one picture: only a tiled one pays for the rounding and the grid.
        if (sprite.tiles.x < 1.5f && sprite.tiles.y < 1.5f) {
            draw.position = centre;
            if (!onScreen(draw)) continue;
            draw.texture = library->texture(*shown, sprite.frameIndex(*shown));
            if (draw.texture != 0) add(draw, object.serial(), 0);
            continue;
        }
        // Counts round to the nearest whole number and are at least one, so 3 by 0 tiles makes a
        // single row of three.
        const int nx = std::max(1, int(std::lround(sprite.tiles.x)));
        const int ny = std::max(1, int(std::lround(sprite.tiles.y)));
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // Centres the grid on the object: three copies 2 units wide sit at -2, 0 and 2,
                // two copies at -1 and 1. The width may be negative from a flip, so its absolute
                // value sets the spacing. The step is then rotated, so the grid turns as one with
                // its sprites.
                const Vec2 step{(float(i) - float(nx - 1) / 2) * std::abs(draw.size.x),
                                (float(j) - float(ny - 1) / 2) * std::abs(draw.size.y)};
                draw.position = centre + rotate(step, draw.rotation);
                if (!onScreen(draw)) continue;
                // A picture still being made is waited for only when it is in view.
                if (draw.texture == 0) draw.texture = library->texture(*shown, sprite.frameIndex(*shown));
                if (draw.texture != 0) add(draw, object.serial(), 0);
            }
    }
}

void RenderPass::collectHealthBars(Renderer& renderer) {
    const auto bars = world_.componentsOfType(typeIdOf<HealthBar>());
    if (bars.empty()) return;
    // A texture id means something only to the renderer that made it, so a different renderer gets
    // a new white texture.
    if (whiteFor_ != &renderer) {
        const std::array<uint8_t, 16> white{255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255};
        white_ = renderer.createTexture(2, 2, white);
        whiteFor_ = &renderer;
    }
    for (Component* c : bars) {
        const auto& bar = static_cast<const HealthBar&>(*c);
        const GameObject& object = bar.gameObject();
        const BarFill* fill = fillOf(object);
        if (!fill || !object.activeInHierarchy()) continue;
        const float fraction = std::clamp(fill->barFraction(), 0.0f, 1.0f);
        if (bar.hideWhenFull && fraction >= 1) continue;
        const Vec2 centre = object.position() + bar.offset;
        // The outline scales with the bar's height but stays at least 0.02 units thick: a height
        // of 0.11 gives 0.0242.
        const float border = std::max(0.02f, bar.size.y * 0.22f);
        auto part = [&](Vec2 position, Vec2 size, Color tint, int piece) {
            SpriteDraw d;
            d.texture = white_;
            d.position = position;
            d.size = size;
            d.tint = tint;
            d.order = bar.order;
            if (onScreen(d)) add(d, object.serial(), piece);
        };
        part(centre, bar.size + Vec2{border, border} * 2, Color{0.05f, 0.06f, 0.09f, 0.9f}, 0);
        part(centre, bar.size, Color{0.22f, 0.10f, 0.11f, 1}, 1);
        if (fraction > 0) {
            // The fill shrinks towards the left edge: a 0.9 wide bar at one half gets a fill 0.45
            // wide, moved 0.225 left, so both start 0.45 left of the centre.
            const float width = bar.size.x * fraction;
            part({centre.x - (bar.size.x - width) / 2, centre.y}, {width, bar.size.y},
                 HealthBar::fillColour(fraction), 2);
        }
    }
}

}  // namespace pb
