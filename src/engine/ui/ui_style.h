#pragma once

#include "engine/core/math.h"

namespace pb {

class Renderer;
class SpriteLibrary;

// The HUD's look: dark translucent panels with a light rim, one accent for primary buttons.
namespace ui_style {
constexpr Color kPanelFill{0.07f, 0.09f, 0.13f, 0.82f};
constexpr Color kPanelBorder{0.82f, 0.88f, 1.0f, 0.45f};
constexpr Color kAccent{0.13f, 0.55f, 0.86f, 1};
constexpr Color kText{0.96f, 0.97f, 1.0f, 1};
// Lighter than the floor, so an empty bar still shows its length.
constexpr Color kTrack{0.14f, 0.16f, 0.22f, 0.9f};
constexpr Color kFocus{1.0f, 0.84f, 0.3f, 1};
// The frame of the item chosen in a row (the weapon in hand): white, unlike the gold focus ring.
constexpr Color kChosen{0.95f, 0.98f, 1.0f, 1};
constexpr float kChosenFrame = 6;
// Legible on a phone held at arm's length, in reference pixels.
constexpr int kMinimumFontSize = 18;
// 48 dp on a phone whose 1080 pixels are the reference height: a fingertip.
constexpr float kMinimumTouchSize = 96;
constexpr float kCornerRadius = 16;
constexpr float kBorderWidth = 2;
}  // namespace ui_style

// What a widget needs to draw itself: where, at what canvas scale, and whether it is greyed out
// (inside a button that cannot be pressed) or see-through (over something in the world).
struct UiDrawContext {
    Renderer& renderer;
    SpriteLibrary* sprites;
    float scale = 1;
    bool dimmed = false;
    float fade = 1;  // how opaque faces draw: less over what the HUD must not hide

    Color tint(Color c) const;
};

Color lighter(Color c, float amount);
Color darker(Color c, float amount);

}  // namespace pb
