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

    // Whether the pieces kept from the last draw are those of this one; when not, what they are for
    // is noted and the caller lays the label out into `layout_` again. Labels mostly stand still, and
    // one whose text changes every frame (a timer) lays out into the room of its last layout.
    bool keptLayoutFits(const UiDrawContext& ctx, const ScreenRect& rect) const;
    mutable TextLayoutStore layout_;

    template <class T>
    static void describeLabel(TypeBuilder<T>& t);

private:
    // Everything but the text that a layout depends on.
    struct LayoutInputs {
        const Renderer* renderer = nullptr;
        float x = 0, y = 0, w = 0, h = 0;
        float scale = 0;
        bool dimmed = false;
        int fontSize = 0;
        Color color{};
        bool bold = false;
        bool wrap = false;
        TextAlign align = TextAlign::Left;
        TextVAlign valign = TextVAlign::Middle;
        bool operator==(const LayoutInputs&) const = default;
    };

    void warnOnce(const std::string& field, const std::string& value) const;
    mutable bool warned_ = false;
    mutable bool laidOut_ = false;
    mutable std::string laidOutText_;
    mutable LayoutInputs laidOutInputs_;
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
    mutable std::vector<StyledRun> styled_;  // views of runs_, for the layout
};

}  // namespace pb
