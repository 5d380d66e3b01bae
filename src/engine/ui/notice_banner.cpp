/*
 * Keeps one message and a countdown, and paints the message in a centred panel while time is left.
 * Showing a message restarts the full countdown, and the text stays stored after it runs out.
 */
#include "engine/ui/notice_banner.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/ui_style.h"

namespace pb {

namespace {
// Of the screen's height, so the notice reads the same on every screen.
constexpr float kTextHeight = 0.034f;
constexpr float kMargin = 0.03f;
}  // namespace

void NoticeBanner::show(std::string text) {
    text_ = std::move(text);
    left_ = kShownSeconds;
}

void NoticeBanner::update(double realSeconds) {
    left_ = std::max(0.0, left_ - realSeconds);
}

void NoticeBanner::draw(Renderer& renderer) const {
    if (!showing()) return;
    const float height = float(renderer.height());
    const float textHeight = std::max(float(ui_style::kMinimumFontSize), height * kTextHeight);
    const Vec2 size = renderer.measureText(text_, textHeight);
    const float pad = textHeight * 0.6f;
    // The padding goes outside the measured text, so the text itself is centred. At text height 40
    // the pad is 24, making the panel 48 wider and taller than the text.
    const ScreenRect panel{(float(renderer.width()) - size.x) / 2 - pad, height * kMargin, size.x + 2 * pad,
                           size.y + 2 * pad};
    renderer.drawScreenPanel(panel, ui_style::kCornerRadius, ui_style::kPanelFill, ui_style::kBorderWidth,
                             ui_style::kFocus);
    renderer.drawScreenText(text_, {panel.x + pad, panel.y + pad}, textHeight, ui_style::kText);
}

}  // namespace pb
