/*
 * Checks how widgets get their screen rectangles, from a single RectTransform up to a whole
 * canvas. Anchors, positions and pivots are written with y up, while the results have y down from
 * the top left, so most expected values turn y over. The canvas picks one scale from the screen's
 * size, and each widget is then placed inside its parent's rectangle with that scale. Safe-area
 * margins and a least touch size are applied on top. The last test compares the layout the UI
 * keeps between frames with one made from scratch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "ui/ui_world.h"

namespace pb::test {
namespace {

// Allows a thousandth of a pixel for float rounding in scaled layouts.
void expectRect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// One row of the table. Anchors are fractions of the parent and the pivot a fraction of the widget
// itself, all from the bottom left; both rectangles are on the screen with y down.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    ScreenRect parent;
    ScreenRect expected;
};

TEST(RectTransformTest, AnchorsResolveToScreenRectangles) {
    const ScreenRect screen{0, 0, 1920, 1080};
    // Bottom left: y = 1080 - 30 - 100 = 950. Between spread anchors the size is added to the
    // span, so -40 gives 1920 - 40 = 1880. At scale 0.5 the top is 1080 - 15 - 50 = 1015. With the
    // pivot at the bottom right and the anchor at (100, 100), the rectangle starts at (0, 60). A
    // width of 1920 - 3000 becomes 0 about the middle, 960.
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         1,
         screen,
         {910, 490, 100, 100}},
        {"bottom left, y up", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, 1, screen, {20, 950, 200, 100}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, 1, screen, {1860, 10, 50, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         1,
         screen,
         {20, 20, 1880, 1040}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, 1, screen, {0, 0, 1920, 80}},
        {"offsets and sizes scale",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {200, 100},
         0.5f,
         screen,
         {10, 1015, 100, 50}},
        {"inside a parent",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {50, 20},
         1,
         {100, 200, 400, 300},
         {110, 210, 50, 20}},
        {"pivot moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 40},
         1,
         {0, 0, 200, 200},
         {0, 60, 100, 40}},
        {"a negative size ends at zero",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-3000, 0},
         1,
         screen,
         {960, 0, 0, 1080}},
    };
    World world;
    // One transform serves all rows, so each row must set every field or it would inherit the
    // value of the row before.
    auto& t = world.CreateObject("w").AddComponent<RectTransform>();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.position;
        t.sizeDelta = c.size;
        expectRect(t.resolve(c.parent, c.scale), c.expected);
    }
}

TEST(RectTransformTest, MirroringTurnsAWidgetLeftForRightAndTwiceIsTheOriginal) {
    World world;
    auto& t = world.CreateObject("w").AddComponent<RectTransform>();
    // Nothing here is symmetric, so a mirror that forgot the anchors, the pivot or the position
    // would show. The width is 200 - 20 = 180 and the right edge 1000 - 40 = 960, so x is 780, and
    // 1000 - 780 - 180 = 40 once mirrored.
    t.anchorMin = {0.8f, 0};
    t.anchorMax = {1, 0.5f};
    t.pivot = {1, 0};
    t.anchoredPosition = {-40, 30};
    t.sizeDelta = {-20, 10};
    const ScreenRect parent{0, 0, 1000, 500};
    const ScreenRect before = t.resolve(parent, 1);
    t.mirrorHorizontally();
    const ScreenRect mirrored = t.resolve(parent, 1);
    expectRect(mirrored, {parent.w - before.x - before.w, before.y, before.w, before.h});
    t.mirrorHorizontally();
    expectRect(t.resolve(parent, 1), before);
}

TEST(RectTransformTest, ItsScaleGrowsItAboutItsPivotWithWhatItHolds) {
    UiWorld ui;
    GameObject& group = ui.widget("group", {1, 0}, {-20, 20}, {400, 200});
    auto& transform = *group.GetComponent<RectTransform>();
    // The bottom right corner stays put while the group grows, so it spreads up and to the left.
    transform.pivot = {1, 0};
    transform.scale = 1.5f;
    GameObject& inner = ui.widget("inner", {0, 1}, {10, -10}, {100, 50}, &group);
    inner.GetComponent<RectTransform>()->pivot = {0, 1};
    ui.frame();
    // The size grows to 600 x 300, but the offset of 20 from the screen's edges does not, since it
    // belongs to the parent's scale.
    expectRect(ui.ui.nodeOf(group)->rect, {1920 - 20 - 600, 1080 - 20 - 300, 600, 300});
    // The group's corner is at (1300, 760). Inside it everything is multiplied by 1.5: the offset
    // 10 becomes 15 and the size 150 x 75.
    expectRect(ui.ui.nodeOf(inner)->rect, {1300 + 15, 760 + 15, 150, 75});
    EXPECT_FLOAT_EQ(ui.ui.nodeOf(inner)->scale, 1.5f);

    // A scale that is zero, negative or not a number counts as 1, so the group keeps its width of
    // 400 and does not vanish or turn over.
    for (float bad : {0.0f, -2.0f, std::nanf("")}) {
        transform.scale = bad;
        ui.frame();
        EXPECT_FLOAT_EQ(ui.ui.nodeOf(group)->rect.w, 400) << bad;
    }
}

TEST(CanvasTest, AnExpandingCanvasScalesByTheSideThatLimitsIt) {
    struct Case {
        Vec2 screen;
        float expected;
    };
    // The smaller of the two ratios to 1920 x 1080 wins, so the whole reference area fits. For
    // 1680 x 720 they are 0.875 and 0.667, and height decides.
    const Case cases[] = {
        {{1920, 1080}, 1},  {{1440, 1080}, 0.75f},        {{2520, 1080}, 1},
        {{960, 720}, 0.5f}, {{1680, 720}, 720.0f / 1080},
    };
    World world;
    auto& canvas = world.CreateObject("c").AddComponent<Canvas>();
    canvas.expand = true;
    canvas.matchWidthOrHeight = 1;  // unused once expanding
    for (const Case& c : cases)
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

TEST(CanvasTest, ScaleBlendsTheWidthAndHeightRatios) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    // A match of 0 follows the width and 1 the height. Halfway the ratios are multiplied, not
    // averaged: 1.25 and 1 give the root of 1.25, about 1.118, not 1.125.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1},
        {{960, 540}, 0.5f, 0.5f},
        {{2400, 1080}, 0, 1.25f},
        {{2400, 1080}, 1, 1},
        {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
        {{0, 0}, 0.5f, 1},  // a window minimised to nothing
    };
    World world;
    auto& canvas = world.CreateObject("c").AddComponent<Canvas>();
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasTest, ButtonsAreKeptInsideTheSafeAreaWithTheirChildren) {
    UiWorld ui;
    // The insets run left, top, right, bottom, so this keeps 80 pixels clear on the left.
    ui.canvas->setSafeAreaInsets({80, 0, 0, 0});
    Button& corner = ui.button("corner", {50, 50}, {100, 100});
    GameObject& label = ui.widget("label", {0.5f, 0.5f}, {0, 0}, {60, 20}, &corner.gameObject());
    GameObject& panel = ui.widget("panel", {0, 0}, {50, 50}, {100, 100});
    panel.AddComponent<Image>();
    GameObject& backdrop = ui.widget("backdrop", {0, 0}, {0, 0}, {0, 0});
    backdrop.GetComponent<RectTransform>()->anchorMax = {1, 1};
    backdrop.AddComponent<Image>();
    GameObject& card = ui.widget("card", {0, 0}, {100, 50}, {200, 100}, &backdrop);
    ui.frame();

    // Centred on (50, 50), the button would start at x = 0; it is pushed right to 80 without
    // shrinking. Its top is 1080 - 100 = 980.
    expectRect(ui.ui.nodeOf(corner.gameObject())->rect, {80, 980, 100, 100});
    // The label moves with its button: the middle is now x = 130, and 130 - 30 = 100.
    expectRect(ui.ui.nodeOf(label)->rect, {100, 1020, 60, 20});
    // A panel anchored to the edge is anchored to the safe area's edge; a backdrop stretched over the
    // whole screen runs under the notch, and what it holds keeps clear of it.
    expectRect(ui.ui.nodeOf(panel)->rect, {80, 980, 100, 100});
    expectRect(ui.ui.nodeOf(backdrop)->rect, {0, 0, 1920, 1080});
    expectRect(ui.ui.nodeOf(card)->rect, {80, 980, 200, 100});

    // The device's margins apply too, whichever is wider.
    ui.ui.setSafeAreaInsets({40, 0, 0, 120});
    ui.frame();
    // The left takes the wider of 80 and 40, and the bottom the wider of 0 and 120, so the top
    // edge is 1080 - 120 - 100 = 860.
    expectRect(ui.ui.nodeOf(corner.gameObject())->rect, {80, 860, 100, 100});
}

TEST(CanvasTest, SmallButtonsStillTakeAFingerSizedTouch) {
    UiWorld ui;
    Button& small = ui.button("small", {500, 500}, {40, 40});
    int clicks = 0;
    small.addListener([&] { ++clicks; });
    ui.frame();
    // The touch area grows to 96 a side about the same centre: 500 - 48 = 452 across and 580 - 48
    // = 532 down. The drawn face stays 40.
    expectRect(ui.ui.nodeOf(small.gameObject())->hitRect, {452, 532, 96, 96});

    ui.tap(1, {500 + 45, 500});  // outside the face, inside the touch area
    EXPECT_EQ(clicks, 1);
    // 50 is past the touch area's half width of 48, so the count must not change.
    ui.tap(1, {500 + 50, 500});
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasTest, InactiveObjectsAndTheirChildrenAreLeftOut) {
    UiWorld ui;
    GameObject& panel = ui.widget("panel", {0.5f, 0.5f}, {}, {400, 400});
    GameObject& inner = ui.widget("inner", {0.5f, 0.5f}, {}, {100, 100}, &panel);
    ui.frame();
    EXPECT_NE(ui.ui.nodeOf(inner), nullptr);
    panel.SetActive(false);
    ui.frame();
    // A widget that is left out has no node at all, so callers of nodeOf() must be ready for null.
    EXPECT_EQ(ui.ui.nodeOf(panel), nullptr);
    EXPECT_EQ(ui.ui.nodeOf(inner), nullptr);
}

// The UI keeps its walk over the hierarchy between frames; after each kind of change to the
// hierarchy it must lay out what a fresh walk does.
TEST(CanvasTest, KeptLayoutFollowsEveryChangeToTheHierarchy) {
    // The order of the members matters: they are built from top to bottom, and each widget needs
    // `ui`, and some need `panel`, to exist already.
    struct Scene {
        UiWorld ui;
        GameObject& panel = ui.widget("panel", {0.5f, 0.5f}, {}, {800, 600});
        GameObject& a = ui.widget("a", {0, 0}, {100, 100}, {100, 50}, &panel);
        GameObject& b = ui.widget("b", {1, 1}, {-100, -100}, {100, 50}, &panel);
        GameObject& hidden = ui.widget("hidden", {0.5f, 0.5f}, {}, {40, 40}, &panel);
        GameObject& other = ui.widget("other", {0, 1}, {200, -200}, {300, 300});
        Scene() { hidden.SetActive(false); }
    };
    // The change is a plain function pointer, so its lambda can capture nothing and reaches
    // everything through the Scene.
    struct Change {
        const char* name;
        void (*apply)(Scene&);
    };
    const Change changes[] = {
        {"an object hidden", [](Scene& s) { s.a.SetActive(false); }},
        {"a hidden object shown", [](Scene& s) { s.hidden.SetActive(true); }},
        {"a child added",
         [](Scene& s) {
             s.ui.widget("new", {0.5f, 0}, {}, {10, 10}, &s.a);
         }},
        {"a child moved to another parent", [](Scene& s) { s.b.SetParent(&s.other, false); }},
        {"a child moved to the top", [](Scene& s) { s.b.SetParent(nullptr); }},
        {"a button given", [](Scene& s) { s.a.AddComponent<Button>(); }},
        {"an object removed", [](Scene& s) { s.ui.world.Destroy(&s.panel); }},
        {"a widget resized",
         [](Scene& s) {
             // Changes a value and not the hierarchy: the kept walk may stay, but the rectangles
             // must still be worked out anew.
             s.a.GetComponent<RectTransform>()->sizeDelta = {300, 20};
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A new scene for each change, so one change cannot hide or cause the failure of another.
        Scene s;
        // Lets the UI build the layout it keeps; without this frame there would be nothing out of
        // date to catch.
        s.ui.frame();
        change.apply(s);
        s.ui.frame();
        s.ui.frame();
        // Asks the canvas directly for a layout of the same screen, as the standard to compare
        // with.
        const std::vector<UiNode> fresh = s.ui.canvas->layout(s.ui.input.screenSize());
        // The loop below looks only for nodes that should be there; the count catches those that
        // should have gone.
        EXPECT_EQ(s.ui.ui.nodes().size(), fresh.size());
        for (const UiNode& want : fresh) {
            const UiNode* got = s.ui.ui.nodeOf(*want.object);
            if (!got) {
                // Reports the missing widget by name and goes on, so the null node is not read and
                // the remaining widgets are still checked.
                ADD_FAILURE() << want.object->name() << " is not laid out";
                continue;
            }
            expectRect(got->rect, want.rect);
            // Rectangles alone would not show that a widget had been given a Button, as that moves
            // nothing here.
            EXPECT_EQ(got->button, want.button) << want.object->name();
        }
    }
}

}  // namespace
}  // namespace pb::test
