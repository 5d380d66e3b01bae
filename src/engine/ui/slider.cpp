#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"

namespace pb {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers);
}

void Slider::onAttached() { clampValue(); }

void Slider::clampValue() {
    if (maxValue < minValue) maxValue = minValue;
    value = std::clamp(value, minValue, maxValue);
    if (wholeNumbers) value = std::round(value);
}

void Slider::setMaxValue(float max) {
    maxValue = max;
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

float Slider::normalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }

}  // namespace pb
