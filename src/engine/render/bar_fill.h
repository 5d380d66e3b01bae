#pragma once

namespace pb {

// The fraction a HealthBar shows, supplied by another component on the bar's object (the UI's
// Slider). Through it the render pass draws the bar without knowing the widget, which sits above it.
class BarFill {
public:
    // From 0 (empty) to 1 (full).
    virtual float barFraction() const = 0;

protected:
    virtual ~BarFill() = default;
};

}  // namespace pb
