/*
 * Holds a value within a range and draws it as a track, a fill and an optional round handle. The
 * setters and attachment all go through one clamping step, while drawing uses a normalized
 * fraction that is clamped again by itself.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

namespace pb {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("fillColor", &Slider::fillColor)
        .field("trackColor", &Slider::trackColor)
        .field("showHandle", &Slider::showHandle)
        .field("handleColor", &Slider::handleColor)
        .operation("setValue", &Slider::setValue);
}

void Slider::onAttached() {
    clampValue();
}

void Slider::clampValue() {
    // Runs before std::clamp, which needs its bounds in order.
    if (maxValue < minValue) maxValue = minValue;
    value = std::clamp(value, minValue, maxValue);
    if (wholeNumbers) value = std::round(value);
}

void Slider::setMaxValue(float max) {
    maxValue = max;
    // The newest bound wins: with a minimum of 2, setting the maximum to 1 lowers the minimum to
    // 1. Without this line clampValue would raise the maximum back to 2.
    if (minValue > maxValue) minValue = maxValue;
    clampValue();
}

void Slider::setMinValue(float min) {
    minValue = min;
    if (maxValue < minValue) maxValue = minValue;
    clampValue();
}

void Slider::setValue(float v) {
    value = v;
    clampValue();
}

float Slider::normalizedValue() const {
    // Content sets the fields directly, past the setters' clamping: the bar never leaves its track.
    if (!(maxValue > minValue)) return 0;
    // The range is above zero here, so the division holds: 3 between 1 and 5 gives 0.5.
    float f = (value - minValue) / (maxValue - minValue);
    return std::isnan(f) ? 0 : std::clamp(f, 0.0f, 1.0f);
}

void Slider::draw(const UiDrawContext& ctx, const ScreenRect& rect) const {
    float radius = std::min(rect.w, rect.h) / 2;
    ctx.renderer.drawScreenPanel(rect, radius, ctx.tint(trackColor), std::max(1.0f, ctx.scale),
                                 ctx.tint(ui_style::kPanelBorder));
    // The fill sits a little inside the track, so the track reads as its outline.
    float inset = std::max(1.0f, std::min(rect.h * 0.15f, 3 * ctx.scale));
    // A track thinner than two insets gets a zero-sized inner part instead of a negative one.
    ScreenRect inner{rect.x + inset, rect.y + inset, std::max(0.0f, rect.w - 2 * inset),
                     std::max(0.0f, rect.h - 2 * inset)};
    float f = normalizedValue();
    ScreenRect fill{inner.x, inner.y, inner.w * f, inner.h};
    if (fill.w > 0)
        ctx.renderer.drawScreenPanel(fill, std::min(fill.w, fill.h) / 2, ctx.tint(fillColor), 0, {});
    // The handle is centred on the fill's right end, so at 0 it still shows at the left of the
    // track.
    if (showHandle)
        ctx.renderer.drawScreenCircle({fill.x + fill.w, rect.y + rect.h / 2}, rect.h * 0.8f,
                                      ctx.tint(handleColor));
}

}  // namespace pb
