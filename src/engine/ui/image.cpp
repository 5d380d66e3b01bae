/*
 * Draws a UI rectangle as a rounded panel, a sprite frame or a flat colour, cut down to a fill
 * fraction. The draw call picks the first of the three that applies, so the panel setting wins
 * over a sprite. The fill fraction is read through the clamping getter, because the stored field
 * may hold anything.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"

namespace pb {

void Image::describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color)
        .field("sprite", &Image::sprite, NameKind::SpriteRecipe)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect)
        .field("panel", &Image::panel)
        .field("cornerRadius", &Image::cornerRadius)
        .field("borderWidth", &Image::borderWidth)
        .field("borderColor", &Image::borderColor)
        .field("raycastTarget", &Image::raycastTarget)
        .operation("setFillAmount", &Image::setFillAmount);
}

// NaN needs its own test, since std::clamp compares false both ways and would hand it back.
float clampFillAmount(float amount) {
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Color multiply(Color a, Color b) {
    auto channel = [](float x, float y) { return std::clamp(x * y, 0.0f, 1.0f); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Content writes the field directly, so the getter clamps as well as the setter.
float Image::fillAmount() const {
    return clampFillAmount(fillAmount_);
}
void Image::setFillAmount(float amount) {
    fillAmount_ = clampFillAmount(amount);
}

// Vertical fill keeps the bottom edge still: y 100, height 80 and amount 0.25 give height 20 at y
// 160. Every other method name fills from the left.
ScreenRect Image::filledPart(const ScreenRect& rect) const {
    float f = fillAmount();
    if (fillMethod == "vertical") {
        float h = rect.h * f;
        return {rect.x, rect.y + rect.h - h, rect.w, h};
    }
    return {rect.x, rect.y, rect.w * f, rect.h};
}

ScreenRect Image::spriteRect(const UiDrawContext& ctx, const ScreenRect& rect) const {
    if (!preserveAspect || !ctx.sprites) return rect;
    Vec2 size = ctx.sprites->worldSize(sprite);
    if (size.x <= 0 || size.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // The smaller ratio makes both sides fit: a 2 by 1 sprite in a 100 by 100 rectangle gets k =
    // 50, so it is 100 by 50, centred 25 down.
    float k = std::min(rect.w / size.x, rect.h / size.y);
    float w = size.x * k, h = size.y * k;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

void Image::draw(const UiDrawContext& ctx, const ScreenRect& rect, Color tint) const {
    Color c = ctx.tint(multiply(color, tint));
    if (fillAmount() <= 0 || c.a <= 0) return;
    if (panel) {
        // The whole panel stays rounded; only its fill shrinks.
        float radius = std::min(cornerRadius * ctx.scale, std::min(rect.w, rect.h) / 2);
        ScreenRect part = filledPart(rect);
        // The radius is capped again for the filled part: 10 pixels left of a wide panel allow at
        // most 5.
        ctx.renderer.drawScreenPanel(part, std::min(radius, std::min(part.w, part.h) / 2), c,
                                     borderWidth * ctx.scale, ctx.tint(multiply(borderColor, tint)));
        return;
    }
    if (!sprite.empty() && ctx.sprites) {
        if (auto texture = ctx.sprites->frame(sprite)) {
            ctx.renderer.drawScreenSprite(*texture, filledPart(spriteRect(ctx, rect)), c);
            return;
        }
    }
    // Also reached when the sprite yields no frame, so the widget still shows as plain colour.
    ctx.renderer.drawScreenRect(filledPart(rect), c);
}

}  // namespace pb
