/*
 * Turns finger positions and device axes into one direction and draws the base and knob from it.
 * capture() starts a hold, drag() updates it and release() ends it, while device axes are stored
 * apart, so they take over again once the finger lifts. Both sources pass through shaped().
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

namespace pb {

void Joystick::describe(TypeBuilder<Joystick>& t) {
    t.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("floating", &Joystick::floating)
        .field("minimumTouchSize", &Joystick::minimumTouchSize)
        .field("baseColor", &Joystick::baseColor)
        .field("knobColor", &Joystick::knobColor)
        .field("devices", &Joystick::devices);
}

Vec2 Joystick::shaped(Vec2 offset) const {
    // A NaN would pass both length comparisons below and reach the caller.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return {};
    float length = offset.length();
    if (length < deadZone) return {};
    // Lengths between the dead zone and 1 pass unscaled; (3, 4) becomes (0.6, 0.8).
    return length > 1 ? offset / length : offset;
}

Vec2 Joystick::Direction() const {
    return pointer_ ? touchAxes_ : deviceAxes_;
}

void Joystick::capture(int64_t pointer, Vec2 position, const ScreenRect& rect, const ScreenRect& area) {
    pointer_ = pointer;
    floatingCentre_.reset();
    if (floating) {
        auto fit = [](float at, float half, float lo, float span) {
            // A span too small for the base centres it, since std::clamp needs its low bound not
            // above its high one. With half 100 in a span of 800 from 0, a touch at 30 gives 100.
            return span <= 2 * half ? lo + span / 2 : std::clamp(at, lo + half, lo + span - half);
        };
        floatingCentre_ =
            Vec2{fit(position.x, rect.w / 2, area.x, area.w), fit(position.y, rect.h / 2, area.y, area.h)};
    }
    // Must follow the placing of the centre, which drag() measures from.
    drag(position, rect);
}

ScreenRect Joystick::baseRect(const ScreenRect& rect) const {
    if (!floatingCentre_) return rect;
    return {floatingCentre_->x - rect.w / 2, floatingCentre_->y - rect.h / 2, rect.w, rect.h};
}

void Joystick::drag(Vec2 position, const ScreenRect& rest) {
    const ScreenRect rect = baseRect(rest);
    // The floor keeps a zero or negative handleRange from spoiling the division.
    float radius = std::min(rect.w, rect.h) / 2 * std::max(handleRange, 0.01f);
    if (radius <= 0) {
        touchAxes_ = {};
        return;
    }
    Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    Vec2 offset = (position - centre) / radius;
    // Screen y grows downwards, so it is negated to make up positive.
    touchAxes_ = shaped({offset.x, -offset.y});
}

void Joystick::release() {
    pointer_.reset();
    floatingCentre_.reset();
    touchAxes_ = {};
}

void Joystick::setDeviceAxes(Vec2 axes) {
    deviceAxes_ = shaped(axes);
}

// A joystick hidden mid-drag must not keep steering once shown again.
void Joystick::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) {
        release();
        // release() clears only the touch state.
        deviceAxes_ = {};
    }
}

void Joystick::draw(const UiDrawContext& ctx, const ScreenRect& rest) const {
    const ScreenRect rect = baseRect(rest);
    Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    float radius = std::min(rect.w, rect.h) / 2;
    if (radius <= 0) return;
    ctx.renderer.drawScreenCircle(centre, radius, ctx.tint(ui_style::kPanelBorder));
    ctx.renderer.drawScreenCircle(centre, std::max(0.0f, radius - 3 * ctx.scale), ctx.tint(baseColor));
    // Using Direction() lets keys and the gamepad move the knob too.
    Vec2 d = Direction() * (radius * handleRange);
    Vec2 knob{centre.x + d.x, centre.y - d.y};
    Color knobNow = held() ? lighter(knobColor, 0.3f) : knobColor;
    ctx.renderer.drawScreenCircle(knob, radius * 0.42f, ctx.tint(knobNow));
}

}  // namespace pb
