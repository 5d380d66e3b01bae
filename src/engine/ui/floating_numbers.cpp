/*
 * Shows short-lived numbers that rise from world positions, drawn in screen space. Awake registers
 * the widget with the world so that other code can reach add, which merges a value into a recent
 * number nearby or appends a new one. Update ages the list and drops what has expired, while draw
 * only reads it.
 */
#include "engine/ui/floating_numbers.h"

#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_pass.h"

namespace pb {

namespace {
constexpr float kMergeSeconds = 0.25f;
constexpr float kMergeDistance = 0.8f;  // world units
}  // namespace

void FloatingNumbers::describe(TypeBuilder<FloatingNumbers>& t) {
    t.field("color", &FloatingNumbers::color)
        .field("fontSize", &FloatingNumbers::fontSize)
        .field("seconds", &FloatingNumbers::seconds)
        .field("rise", &FloatingNumbers::rise);
}

void FloatingNumbers::Awake() {
    world().provide<FloatingNumbers>(this);
}

void FloatingNumbers::OnDestroy() {
    // Withdraws the service only if it is still this one, so another widget registered since then
    // stays in place.
    if (world().service<FloatingNumbers>() == this) world().provide<FloatingNumbers>(nullptr);
}

void FloatingNumbers::add(Vec2 worldPosition, int value) {
    // Hits in quick succession on one place add up in one number rather than piling up unreadably.
    for (auto it = numbers_.rbegin(); it != numbers_.rend(); ++it)
        if (it->age < kMergeSeconds && distance(it->at, worldPosition) < kMergeDistance) {
            // The age is left alone, so the merge window runs from the first hit: 5 at 0 s and 7
            // at 0.2 s on one spot show 12, and a hit at 0.3 s starts a new number.
            it->value += value;
            it->at = worldPosition;
            return;
        }
    // New numbers go to the back and merging keeps their place, so the front is the oldest.
    if (numbers_.size() >= kLimit) numbers_.erase(numbers_.begin());
    // Three lanes, left, middle and right, taken in turn.
    const float drift = float(int(added_++ % 3) - 1) * 0.25f;
    numbers_.push_back({worldPosition, value, 0, drift});
}

void FloatingNumbers::Update() {
    const float dt = world().time().deltaTime;
    for (Number& n : numbers_) n.age += dt;
    std::erase_if(numbers_, [this](const Number& n) { return n.age >= seconds; });
}

void FloatingNumbers::draw(const UiDrawContext& ctx, const ScreenRect&) const {
    // A lifetime of 0 would otherwise be a divisor below.
    if (numbers_.empty() || seconds <= 0) return;
    const Vec2 screen{float(ctx.renderer.width()), float(ctx.renderer.height())};
    const CameraView view = cameraViewOf(world());
    const float pixels = fontSize * ctx.scale;
    for (const Number& n : numbers_) {
        const float life = std::clamp(n.age / seconds, 0.0f, 1.0f);
        const Vec2 at = worldToScreen(view, n.at + Vec2{n.drift, 0.6f + rise * life}, screen);
        const std::string text = std::to_string(n.value);
        const Vec2 size = ctx.renderer.measureBoldText(text, pixels);
        const Vec2 topLeft = at - size / 2;
        // Full for the first half of its life, then fading out.
        const float alpha = life < 0.5f ? 1.0f : 1 - (life - 0.5f) * 2;
        // At three quarters of its life a number has alpha 0.5, so with an opaque color the shade
        // is drawn at 0.4.
        const Color shade{0.05f, 0.04f, 0.08f, 0.8f * alpha * color.a};
        ctx.renderer.drawScreenBoldText(text, topLeft + Vec2{2, 2} * ctx.scale, pixels, shade);
        ctx.renderer.drawScreenBoldText(text, topLeft, pixels, {color.r, color.g, color.b, color.a * alpha});
    }
}

}  // namespace pb
