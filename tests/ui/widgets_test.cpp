/*
 * Checks what the widgets draw, down to pixel positions, and how rich text markup is parsed. Most
 * tests place a widget on a 1920 by 1080 canvas, draw it through a recording renderer and compare
 * the recorded rectangles with values worked out by hand. Widgets are placed with y up from the
 * bottom left while draws have y down from the top, hence the many 1080 minus something. The
 * renderer's fixed character widths make text wrapping predictable. The parser and the fill limits
 * are tested without drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/recording_renderer.h"
#include "ui/ui_world.h"

namespace pb::test {
namespace {

using Kind = RecordingRenderer::Kind;

// A canvas drawn through a renderer that keeps the geometry of every draw.
class WidgetDrawTest : public testing::Test {
protected:
    // Draws the canvas afresh, replacing the previous records. The returned reference is to the
    // renderer's own list, so it changes with the next call; the tests use of() for copies
    // instead.
    const std::vector<RecordingRenderer::Draw>& draw() {
        renderer.beginFrame({});
        ui.ui.draw(renderer);
        return renderer.draws;
    }
    UiWorld ui;
    RecordingRenderer renderer;
};

// NaN needs its own handling: comparisons with it are false, so a plain clamp would let it
// through, yet 0 is expected. The comparison is exact, since the limits must be hit precisely.
TEST(ImageTest, FillAmountStaysBetweenZeroAndOne) {
    struct Case {
        float set, expected;
    };
    const Case cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0},
                          {0, 0},         {1, 1},    {std::numeric_limits<float>::quiet_NaN(), 0}};
    World world;
    auto& image = world.CreateObject("bar").AddComponent<Image>();
    for (const Case& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.expected) << c.set;
    }
}

// The bar is centred on (200, 100) and 400 by 40, so it spans x 0 to 400 and, counted upwards, y
// 80 to 120. A quarter filled is 100 pixels from the left.
TEST_F(WidgetDrawTest, AFilledImageDrawsOnlyItsFilledPart) {
    GameObject& bar = ui.widget("mana", {0, 0}, {200, 100}, {400, 40});
    auto& image = bar.AddComponent<Image>();
    image.setFillAmount(0.25f);
    draw();
    auto rects = renderer.of(Kind::Rect);
    // A single rectangle: the empty part gets no draw of its own.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].rect.x, 0);
    EXPECT_FLOAT_EQ(rects[0].rect.w, 100);

    image.fillMethod = "vertical";
    draw();
    rects = renderer.of(Kind::Rect);
    // A quarter of 40 is 10 high. The bar's bottom edge is at 1080 - 80 = 1000 on the screen, so
    // the fill starts at 990.
    EXPECT_FLOAT_EQ(rects[0].rect.h, 10);
    EXPECT_FLOAT_EQ(rects[0].rect.y, 1080 - 80 - 10);  // filled from the bottom edge up
}

TEST_F(WidgetDrawTest, ASliderClampsTheValueItShows) {
    GameObject& o = ui.widget("health", {0, 0}, {300, 100}, {400, 40});
    auto& slider = o.AddComponent<Slider>();
    // Set before the value, because setValue clamps to the range it finds: 150 then becomes 100.
    slider.setMaxValue(100);
    slider.setValue(150);
    EXPECT_EQ(slider.value, 100);
    slider.setValue(-5);
    EXPECT_EQ(slider.value, 0);

    // Content may write the value past the range; the bar still stays on its track.
    slider.value = 250;
    draw();
    auto panels = renderer.of(Kind::Panel);
    ASSERT_EQ(panels.size(), 2u);  // track, fill
    // The fill must not stick out past the right end of the track.
    EXPECT_LE(panels[1].rect.x + panels[1].rect.w, panels[0].rect.x + panels[0].rect.w);
    // The track is 400 wide, so a full bar may be inset by a few pixels but not by 20.
    EXPECT_GT(panels[1].rect.w, 380);
}

// The box spans x 0 to 400 and is centred 100 above the bottom. Each alignment is checked through
// the edge or centre it fixes, so the text's own width does not matter.
TEST_F(WidgetDrawTest, LabelsKeepALegibleSizeAndTheirAlignment) {
    GameObject& o = ui.widget("label", {0, 0}, {200, 100}, {400, 60});
    auto& text = o.AddComponent<Text>();
    text.setText("abcd");
    text.fontSize = 10;
    text.alignment = "right";
    draw();
    auto texts = renderer.of(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "abcd");
    // A font size of 10 is raised to 18 when drawn.
    EXPECT_FLOAT_EQ(texts[0].pixelHeight, 18);
    EXPECT_FLOAT_EQ(texts[0].rect.x + texts[0].rect.w, 400);

    text.alignment = "center";
    // 40 is above the smallest size, so it is used as it stands.
    text.fontSize = 40;
    draw();
    texts = renderer.of(Kind::Text);
    EXPECT_FLOAT_EQ(texts[0].rect.x + texts[0].rect.w / 2, 200);
    EXPECT_FLOAT_EQ(texts[0].rect.y + texts[0].rect.h / 2, 1080 - 100);
}

// "the quick brown" has 15 characters and adding " fox" would make 19, over the limit of 18, so
// the line breaks before "fox". The space at the break is dropped from both lines.
TEST_F(WidgetDrawTest, LongTextWrapsAtWordsInTheRightFace) {
    GameObject& o = ui.widget("story", {0, 1}, {200, -100}, {400, 200});
    auto& text = o.AddComponent<Text>();
    text.fontSize = 40;  // 22 pixels a character: 18 characters to a line
    text.verticalAlignment = "top";
    text.setText("the quick brown fox jumps over");
    draw();
    auto texts = renderer.of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "the quick brown");
    EXPECT_EQ(texts[1].text, "fox jumps over");
    EXPECT_GT(texts[1].rect.y, texts[0].rect.y);

    // The wider bold face wraps sooner: 16 characters to a line.
    text.bold = true;
    // A bold character is 40 * 0.6 = 24 pixels wide. The lines of 15 and 14 characters still fit
    // in 16, so the break stays where it was.
    draw();
    texts = renderer.of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[0].text, "the quick brown");

    // Three lines, but the empty one makes no draw, so two texts come out. A line is 40 * 1.2 = 48
    // high, which puts them 96 apart.
    text.setText("one\n\ntwo");
    draw();
    texts = renderer.of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[1].rect.y - texts[0].rect.y, 2 * 48);  // the empty line keeps its height
}

// Builds an expected run. An empty colour or size means that the markup set none.
RichRun run(std::string text, bool bold = false, std::optional<Color> color = {},
            std::optional<int> size = {}) {
    return RichRun{std::move(text), bold, color, size};
}

TEST(RichTextTest, MarkupSplitsIntoStyledRuns) {
    const Color red{1, 0, 0, 1};
    // The last two hex digits are the alpha: 80 is 128, out of 255.
    const Color halfGreen{0, 1, 0, 128.0f / 255};
    struct Case {
        const char* markup;
        std::vector<RichRun> runs;
    };
    // Closing tags need not nest: closing bold inside a colour leaves the colour on, and closing
    // an inner size returns to the outer one. A tag left open lasts to the end. What is not a
    // valid tag stays as literal text in the surrounding run: an unknown name, a close with
    // nothing open, a colour of four digits or with a sign, a size of 0, -3 or 9999. Tags with no
    // text between them yield no run.
    const Case cases[] = {
        {"plain", {run("plain")}},
        {"a <b>bold</b> word", {run("a "), run("bold", true), run(" word")}},
        {"<color=#ff0000>red</color>", {run("red", false, red)}},
        {"<color=#00ff0080>x</color>", {run("x", false, halfGreen)}},
        {"<size=40>big</size> small", {run("big", false, {}, 40), run(" small")}},
        {"<b><color=#ff0000>both</b> colour</color>", {run("both", true, red), run(" colour", false, red)}},
        {"<size=30><size=50>in</size>out</size>", {run("in", false, {}, 50), run("out", false, {}, 30)}},
        {"<b>never closed", {run("never closed", true)}},
        {"a < b and c > d", {run("a < b and c > d")}},
        {"stray </b> close", {run("stray </b> close")}},
        {"<i>unknown</i>", {run("<i>unknown</i>")}},
        {"<color=#ff00>short</color>", {run("<color=#ff00>short</color>")}},
        {"<color=#gg0000>x", {run("<color=#gg0000>x")}},
        {"<color=#-1ff00>x", {run("<color=#-1ff00>x")}},
        {"<size=0>x<size=9999>y<size=-3>z", {run("<size=0>x<size=9999>y<size=-3>z")}},
        {"<<b>x</b>", {run("<"), run("x", true)}},
        {"<b></b>", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.markup), c.runs) << c.markup;
}

TEST_F(WidgetDrawTest, RichTextDrawsEachRunInItsStyle) {
    GameObject& o = ui.widget("count", {0, 0}, {300, 100}, {600, 80});
    auto& rich = o.AddComponent<RichText>();
    rich.color = {1, 1, 1, 1};
    rich.setText("packs <color=#ff0000>!15!</color> <size=50>left</size>");
    draw();
    auto texts = renderer.of(Kind::Text);
    // The space between the two tags is a run of its own: "packs ", "!15!", " " and "left".
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "packs ");
    EXPECT_EQ(texts[1].text, "!15!");
    EXPECT_EQ(texts[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(texts[3].pixelHeight, 50);
    // The space ends exactly where "left" begins, so runs follow each other without a gap, even
    // when the size changes.
    EXPECT_FLOAT_EQ(texts[2].rect.x + texts[2].rect.w, texts[3].rect.x);
    // Different sizes on one line share their bottom edge.
    EXPECT_FLOAT_EQ(texts[0].rect.y + texts[0].rect.h, texts[3].rect.y + texts[3].rect.h);
}

// The label is a child of the button, so this checks that the button's state reaches the text
// drawn beneath it.
TEST_F(WidgetDrawTest, AButtonThatCannotBePressedGreysItsLabel) {
    Button& b = ui.button("buy", {400, 400});
    auto& label = ui.widget("label", {0.5f, 0.5f}, {}, {200, 100}, &b.gameObject()).AddComponent<Text>();
    label.setText("$100");
    label.color = {1, 0.8f, 0, 1};
    draw();
    Color bright = renderer.of(Kind::Text)[0].color;
    b.interactable = false;
    draw();
    Color greyed = renderer.of(Kind::Text)[0].color;
    EXPECT_LT(greyed.a, bright.a);
    // Red and blue lie far apart in the label's yellow. A smaller gap means that the colour moved
    // towards grey and did not merely fade.
    EXPECT_LT(std::abs(greyed.r - greyed.b), std::abs(bright.r - bright.b));
}

// Puts one of each widget on a canvas and only counts the draws, as the headless renderer keeps
// totals here and not positions.
TEST_F(WidgetDrawTest, EveryWidgetKindDrawsOnTheHeadlessRenderer) {
    ui.widget("panel", {0.5f, 0.5f}, {}, {800, 600}).AddComponent<Image>().panel = true;
    ui.widget("title", {0.5f, 1}, {0, -60}, {600, 80}).AddComponent<Text>().setText("Packbreaker");
    ui.widget("rich", {0.5f, 1}, {0, -160}, {600, 80}).AddComponent<RichText>().setText("<b>!15!</b>");
    ui.widget("slider", {0.5f, 0.5f}, {0, 100}, {400, 30}).AddComponent<Slider>().showHandle = true;
    ui.button("button", {960, 300}).round = true;
    ui.widget("stick", {0, 0}, {250, 250}, {300, 300}).AddComponent<Joystick>();
    HeadlessRenderer headless(1920, 1080);
    headless.beginFrame({});
    ui.ui.draw(headless);
    headless.endFrame();
    // The title and the rich text; the button has no label.
    EXPECT_EQ(headless.lastFrame().texts, 2);
    // The total for the panel, slider, button and joystick together, so a change in how one of
    // them is drawn can alter it.
    EXPECT_EQ(headless.lastFrame().rects, 8);
}

}  // namespace
}  // namespace pb::test
