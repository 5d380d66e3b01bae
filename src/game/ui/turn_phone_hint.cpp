/*
 * Paints the margins above and below the game's view, centres two lines of words in the upper one,
 * and draws an upright phone, an arrow and a phone on its side in the lower one. The margins go
 * down first because everything else is drawn over them. Nothing is kept between calls: each size
 * follows from the two rectangles passed in.
 */
#include "game/ui/turn_phone_hint.h"

#include <algorithm>
#include <string>

#include "engine/ui/ui_style.h"

namespace pb {

namespace {

const Color kMargin{0.03f, 0.04f, 0.06f, 1};
const Color kTitle{1.0f, 0.82f, 0.34f, 1};  // the HUD's coin gold
const Color kLine{0.85f, 0.88f, 0.94f, 1};
const Color kPhone{0.16f, 0.19f, 0.26f, 1};
const Color kScreen{0.31f, 0.36f, 0.5f, 1};

void centredText(Renderer& r, const std::string& text, float centreX, float top, float size, Color colour,
                 bool bold) {
    // Measured in the same weight it is drawn in, since bold and plain text differ in width and
    // the wrong extent would put the text off centre.
    const Vec2 extent = bold ? r.measureBoldText(text, size) : r.measureText(text, size);
    const Vec2 at{centreX - extent.x / 2, top};
    if (bold)
        r.drawScreenBoldText(text, at, size, colour);
    else
        r.drawScreenText(text, at, size, colour);
}

// A phone's body with its screen, `w` by `h` pixels about `centre`.
void phone(Renderer& r, Vec2 centre, float w, float h, float unit) {
    r.drawScreenPanel({centre.x - w / 2, centre.y - h / 2, w, h}, unit * 1.6f, kPhone, unit * 0.35f,
                      ui_style::kPanelBorder);
    const float inset = unit * 0.9f;
    r.drawScreenRect({centre.x - w / 2 + inset, centre.y - h / 2 + inset, w - 2 * inset, h - 2 * inset},
                     kScreen);
}

}  // namespace

void drawTurnPhoneHint(Renderer& r, const ScreenRect& output, const ScreenRect& view) {
    const ScreenRect above{output.x, output.y, output.w, view.y - output.y};
    const ScreenRect below{output.x, view.y + view.h, output.w, output.y + output.h - (view.y + view.h)};
    r.drawScreenRect(above, kMargin);
    r.drawScreenRect(below, kMargin);

    // Sized by the screen's width, so the words stay readable on a small phone and modest on a tablet.
    const float unit = output.w / 60;
    const float centreX = output.x + output.w / 2;
    // On an output 360 wide the unit is 6: the title gets 25.2, while the line's 15.6 is raised to
    // its floor of 18.
    const float title = std::max(22.0f, unit * 4.2f), line = std::max(18.0f, unit * 2.6f);
    const float textHeight = title * 1.2f + unit + line * 1.2f;
    // If the margin is shorter than the text, the clamp starts the text at the margin's top, so it
    // spills downwards and not off the screen.
    const float top = above.y + std::max(0.0f, (above.h - textHeight) / 2);
    centredText(r, "Turn your phone", centreX, top, title, kTitle, true);
    centredText(r, "Packbreaker plays in landscape", centreX, top + title * 1.2f + unit, line, kLine, false);

    // Upright, then on its side.
    const float tall = std::min(below.h * 0.6f, unit * 16), narrow = tall * 0.52f;
    // A shallow lower margin gets the words without the picture. With a unit of 6 the phone must
    // be at least 24 tall, which takes a margin of 40.
    if (tall < unit * 4) return;
    const float middle = below.y + below.h / 2;
    phone(r, {centreX - unit * 12, middle}, narrow, tall, unit);
    centredText(r, "\xE2\x86\x92", centreX, middle - line * 0.7f, line * 1.2f, kLine, true);  // an arrow
    phone(r, {centreX + unit * 12, middle}, tall, narrow, unit);
}

}  // namespace pb
