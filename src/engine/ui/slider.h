#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/bar_fill.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;

// A horizontal bar showing a value between a minimum and a maximum; the shown value is always kept
// inside the range. Inside a canvas it draws as a dark track, a fill up to the value and, if asked,
// a round handle at the fill's end. A HealthBar on its object shows its value in the world.
class Slider : public Component, public BarFill {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Color fillColor = ui_style::kAccent;
    Color trackColor = ui_style::kTrack;
    bool showHandle = false;
    Color handleColor = ui_style::kText;

    void setMaxValue(float max);
    void setMinValue(float min);
    void setValue(float v);
    float normalizedValue() const;
    float barFraction() const override { return normalizedValue(); }

    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;

    static void describe(TypeBuilder<Slider>& t);

protected:
    void onAttached() override;

private:
    void clampValue();
};

}  // namespace pb
