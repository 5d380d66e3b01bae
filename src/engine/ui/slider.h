#pragma once

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// A horizontal bar showing a value between a minimum and a maximum; the shown value is always kept
// inside the range.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;

    void setMaxValue(float max);
    void setMinValue(float min);
    void setValue(float v);
    float normalizedValue() const;

    static void describe(TypeBuilder<Slider>& t);

protected:
    void onAttached() override;

private:
    void clampValue();
};

}  // namespace pb
