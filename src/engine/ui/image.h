#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;

// A coloured rectangle, a sprite recipe's frame, or a rounded panel, optionally only partly filled
// (a mana bar). An image also stops touches from reaching widgets under it unless it is told not to.
class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;                     // a sprite recipe; none draws the plain colour
    std::string fillMethod = "horizontal";  // horizontal (from the left), vertical (from the bottom)
    bool preserveAspect = false;            // a sprite keeps its recipe's proportions inside the rectangle
    bool panel = false;                     // rounded with a light border
    float cornerRadius = ui_style::kCornerRadius;  // reference pixels
    float borderWidth = ui_style::kBorderWidth;
    Color borderColor = ui_style::kPanelBorder;
    bool raycastTarget = true;

    // Always in [0, 1]; anything else (NaN included) is brought inside.
    float fillAmount() const;
    void setFillAmount(float amount);

    // `tint` multiplies the colour: a button's state over its face.
    void draw(const UiDrawContext& ctx, const ScreenRect& rect, Color tint = {1, 1, 1, 1}) const;

    static void describe(TypeBuilder<Image>& t);

private:
    ScreenRect filledPart(const ScreenRect& rect) const;
    ScreenRect spriteRect(const UiDrawContext& ctx, const ScreenRect& rect) const;
    float fillAmount_ = 1;
};

float clampFillAmount(float amount);
Color multiply(Color a, Color b);

}  // namespace pb
