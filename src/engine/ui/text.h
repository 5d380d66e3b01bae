#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_style.h"

namespace pb {

template <class T>
class TypeBuilder;

// What the two kinds of label share: the text, its size in reference pixels, colour and placing in
// the widget's rectangle. Sizes under the legible minimum are drawn at the minimum.
class TextLabel : public Component {
public:
    std::string text;
    int fontSize = 36;
    Color color = ui_style::kText;
    std::string alignment = "left";            // left, center, right
    std::string verticalAlignment = "middle";  // top, middle, bottom
    bool bold = false;
    bool wrap = true;

    void setText(std::string value) { text = std::move(value); }
    // The pixel height a size in reference pixels is drawn at.
    static float pixelSize(int referenceSize, float scale);

protected:
    TextAlign align() const;
    TextVAlign valign() const;

    template <class T>
    static void describeLabel(TypeBuilder<T>& t);

private:
    void warnOnce(const std::string& field, const std::string& value) const;
    mutable bool warned_ = false;
};

// A plain label: the whole text in one style.
class Text final : public TextLabel {
public:
    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;
    static void describe(TypeBuilder<Text>& t);
};

// A label with markup (see parseRichText); runs without a colour or size of their own use the label's.
class RichText final : public TextLabel {
public:
    void draw(const UiDrawContext& ctx, const ScreenRect& rect) const;
    // The text split into runs; parsed again only when the text has changed.
    const std::vector<RichRun>& runs() const;
    static void describe(TypeBuilder<RichText>& t);

private:
    mutable std::string parsedText_;
    mutable std::vector<RichRun> runs_;
    mutable bool parsed_ = false;
};

}  // namespace pb
