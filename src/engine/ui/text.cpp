/*
 * Draws the two kinds of label, laying text out again only when something it depends on has
 * changed. A draw asks keptLayoutFits whether layout_ still matches; if not, it builds styled runs
 * and has layoutText refill layout_. Either way it ends by drawing layout_.placed. RichText also
 * keeps its parsed runs, which depend on the text alone, so a move or recolour needs no new parse.
 */
#include "engine/ui/text.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace pb {

template <class T>
void TextLabel::describeLabel(TypeBuilder<T>& t) {
    t.template field<std::string>("text", &T::text)
        .template field<int>("fontSize", &T::fontSize)
        .template field<Color>("color", &T::color)
        .template field<std::string>("alignment", &T::alignment)
        .template field<std::string>("verticalAlignment", &T::verticalAlignment)
        .template field<bool>("bold", &T::bold)
        .template field<bool>("wrap", &T::wrap)
        .operation("setText", &T::setText);
}

// The minimum is applied before scaling: a size of 10 at scale 0.5 is raised to 18 and drawn at 9
// pixels.
float TextLabel::pixelSize(int referenceSize, float scale) {
    return float(std::max(referenceSize, ui_style::kMinimumFontSize)) * scale;
}

// One flag serves both fields, so a label logs at most once, though its names are looked up at
// every layout check.
void TextLabel::warnOnce(const std::string& field, const std::string& value) const {
    if (warned_) return;
    warned_ = true;
    spdlog::warn("label '{}': unknown {} '{}'; drawn as the default", gameObject().name(), field, value);
}

TextAlign TextLabel::align() const {
    if (auto a = textAlignFromName(alignment)) return *a;
    warnOnce("alignment", alignment);
    return TextAlign::Left;
}

TextVAlign TextLabel::valign() const {
    if (auto a = textVAlignFromName(verticalAlignment)) return *a;
    warnOnce("verticalAlignment", verticalAlignment);
    return TextVAlign::Middle;
}

bool TextLabel::keptLayoutFits(const UiDrawContext& ctx, const ScreenRect& rect) const {
    const LayoutInputs inputs{&ctx.renderer, rect.x, rect.y, rect.w, rect.h,  ctx.scale, ctx.dimmed,
                              fontSize,      color,  bold,   wrap,   align(), valign()};
    if (laidOut_ && inputs == laidOutInputs_ && text == laidOutText_) return true;
    // The new inputs are noted before the layout exists, so a caller told false must fill layout_
    // at once: the same call again would answer true.
    laidOut_ = true;
    laidOutInputs_ = inputs;
    laidOutText_ = text;
    return false;
}

void Text::describe(TypeBuilder<Text>& t) {
    describeLabel(t);
}

void Text::draw(const UiDrawContext& ctx, const ScreenRect& rect) const {
    if (text.empty()) return;
    if (!keptLayoutFits(ctx, rect)) {
        StyledRun run{text, pixelSize(fontSize, ctx.scale), ctx.tint(color), bold};
        layoutText({&run, 1}, rect, align(), valign(), wrap, ctx.renderer, layout_);
    }
    drawPlacedText(ctx.renderer, layout_.placed);
}

void RichText::describe(TypeBuilder<RichText>& t) {
    describeLabel(t);
}

const std::vector<RichRun>& RichText::runs() const {
    if (!parsed_ || parsedText_ != text) {
        runs_ = parseRichText(text);
        parsedText_ = text;
        parsed_ = true;
    }
    return runs_;
}

void RichText::draw(const UiDrawContext& ctx, const ScreenRect& rect) const {
    if (!keptLayoutFits(ctx, rect)) {
        std::vector<StyledRun>& styled = styled_;
        styled.clear();
        // A run's own size is held to the same minimum as the label's.
        for (const RichRun& r : runs())
            styled.push_back(StyledRun{r.text, pixelSize(r.size.value_or(fontSize), ctx.scale),
                                       ctx.tint(r.color.value_or(color)), r.bold || bold});
        layoutText(styled, rect, align(), valign(), wrap, ctx.renderer, layout_);
    }
    drawPlacedText(ctx.renderer, layout_.placed);
}

}  // namespace pb
