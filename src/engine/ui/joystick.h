#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;

// The on-screen joystick: a base circle and a knob. A finger (or the mouse) that goes down inside it
// holds it until lifted, wherever it wanders; the knob follows, and the axes are its offset from the
// centre in base radii, y up, inside the unit circle. While no finger holds it, the keyboard and the
// gamepad's stick move it instead. Let go, it reads 0.
//
// A floating joystick also takes a finger that lands anywhere on its half of the screen where no
// other widget is, and its base comes to that point, so the thumb need not find it; let go, it goes
// back to its place.
class Joystick : public Component {
public:
    float handleRange = 1;  // how far the knob travels, in base radii
    float deadZone = 0.1f;  // offsets shorter than this (in base radii) read as 0
    bool floating = false;
    float minimumTouchSize = ui_style::kMinimumTouchSize;
    Color baseColor{0.07f, 0.09f, 0.13f, 0.55f};
    Color knobColor{0.9f, 0.93f, 1.0f, 0.9f};
    // What moves it while no finger holds it: "move" the keys, the d-pad and the left stick; "aim"
    // the gamepad's right stick.
    std::string devices = "move";

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vec2 Direction() const;
    bool held() const { return pointer_.has_value(); }
    std::optional<int64_t> pointer() const { return pointer_; }

    // ---- driven by the UI system ----
    // `rect` is where the base rests; a floating base moves under the finger, kept whole inside `area`.
    void capture(int64_t pointer, Vec2 position, const ScreenRect& rect, const ScreenRect& area);
    void drag(Vec2 position, const ScreenRect& rect);
    // Where the base is drawn and measured from: its resting place, or where a floating one was put.
    ScreenRect baseRect(const ScreenRect& rect) const;
    void release();
    void setDeviceAxes(Vec2 axes);

    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;

    static void describe(TypeBuilder<Joystick>& t);

protected:
    void onActiveChanged(bool activeInHierarchy) override;

private:
    Vec2 shaped(Vec2 offset) const;
    std::optional<int64_t> pointer_;
    std::optional<Vec2> floatingCentre_;
    Vec2 touchAxes_{};
    Vec2 deviceAxes_{};
};

}  // namespace pb
