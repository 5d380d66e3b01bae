// The UI's feedback: keys go only to the panel on top, a refused widget shakes and settles back in
// place (a paused game too), and arrows at the safe area's edge point to tagged objects off screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/virtual_camera.h"
#include "engine/ui/edge_glow.h"
#include "engine/ui/edge_pointers.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_shake.h"
#include "ui/recording_renderer.h"
#include "ui/ui_world.h"

namespace pb::test {
namespace {

// Drives a small UI world and checks what comes out of it: counters raised by button listeners,
// the rectangles of widgets, or the draws kept by a recording renderer. Key presses, moved objects
// and opened panels are followed by a frame before the result is examined. Drawing is a separate
// step that the tests ask of the canvas themselves, so the pointer and fading tests run a frame
// first and then draw.
class PanelKeysTest : public testing::Test {
protected:
    // A panel filling the screen, hidden until opened, with one keyed button counting its presses.
    GameObject& panel(const char* name) {
        GameObject& o = ui.widget(name, {0.5f, 0.5f}, {}, {1920, 1080});
        // Hidden before the Panel is added, so the component joins an object that is already
        // inactive.
        o.SetActive(false);
        o.AddComponent<Panel>();
        return o;
    }
    // The listener holds `presses` by reference, so the caller's counter must live as long as the
    // button can be pressed.
    Button& keyed(const char* name, const char* key, Vec2 centre, int& presses,
                  GameObject* parent = nullptr) {
        Button& b = ui.button(name, centre, {200, 100}, parent);
        b.key = key;
        b.addListener([&presses] { ++presses; });
        return b;
    }
    void press(const char* key) {
        ui.input.pressKey(key);
        ui.frame();
    }

    UiWorld ui;
};

TEST_F(PanelKeysTest, AKeyReachesOnlyTheButtonsOfThePanelOnTopAndThoseInNoPanel) {
    int buyGun = 0, next = 0, menu = 0, fire = 0;
    GameObject& shop = panel("shop");
    GameObject& won = panel("won");
    // This button and the one below share the key N, so the counter that rises tells which panel
    // took it.
    Button& buy = keyed("buyGun", "N", {300, 300}, buyGun, &shop);
    keyed("next", "N", {900, 300}, next, &won);
    keyed("menu", "M", {1200, 300}, menu, &won);
    keyed("fire", "J", {1700, 100}, fire);
    // The order of opening decides which is on top: `won` is opened last and covers `shop`.
    shop.GetComponent<Panel>()->Open();
    won.GetComponent<Panel>()->Open();
    ui.frame();

    press("N");
    press("M");
    press("J");
    EXPECT_EQ(next, 1);
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(buyGun, 0) << "the shop under the won panel buys nothing";
    EXPECT_EQ(fire, 1) << "a button in no panel still answers";

    // Focus is given directly to a button under the top panel, which tests the Return key apart
    // from the button's own key.
    ui.ui.focus(buy);
    press("Return");
    EXPECT_EQ(buyGun, 0) << "nor does Return reach a focused button under the top panel";

    won.SetActive(false);
    // Lets the UI notice that the top panel is gone before the key arrives.
    ui.frame();
    press("N");
    EXPECT_EQ(buyGun, 1) << "with the won panel gone the shop is on top again";
    EXPECT_EQ(next, 1);
}

TEST(UiShakeTest, AShakeSwingsTheWidgetSidewaysAndSettlesItInPlaceInAPausedGameToo) {
    UiWorld ui;
    Button& b = ui.button("buy", {400, 400});
    auto& shake = b.gameObject().AddComponent<UiShake>();
    ui.frame();
    // Read after a frame, once the layout has placed the button; every later offset is measured
    // from here.
    const float home = ui.ui.nodeOf(b.gameObject())->rect.x;
    // Game time stands still from here on, so a shake that counted it would never end.
    ui.world.time().timeScale = 0;

    shake.Shake();
    float furthest = 0;
    // The 30 frames have to outlast the shake, as it must be over and the widget home when the
    // loop ends.
    for (int i = 0; i < 30; ++i) {
        ui.frame();
        const ScreenRect rect = ui.ui.nodeOf(b.gameObject())->rect;
        furthest = std::max(furthest, std::abs(rect.x - home));
        EXPECT_LE(std::abs(rect.x - home), shake.amplitude + 0.01f);
    }
    // Frames sample the swing at intervals and may miss its peak, so a third of the amplitude is
    // enough.
    EXPECT_GT(furthest, shake.amplitude / 3) << "a shake that can be seen";
    EXPECT_FALSE(shake.shaking());
    // Compared exactly: no remainder of the swing may stay in the position.
    EXPECT_EQ(ui.ui.nodeOf(b.gameObject())->rect.x, home);
}

class EdgePointersTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject& camera = ui.world.CreateObject("camera");
        // Half the height of the view in world units. On a 1920 by 1080 screen half the width is 5
        // * 1920 / 1080, about 8.9, and one unit covers 108 pixels.
        camera.AddComponent<VirtualCamera>().orthographicSize = 5;
        pointers = &ui.widget("pointers", {0, 0}, {}, {}).AddComponent<EdgePointers>();
        auto& t = *pointers->gameObject().GetComponent<RectTransform>();
        // Anchors from 0 to 1 stretch the widget over its whole parent, so arrows can reach every
        // edge.
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        pointers->tag = "powerPacks";
    }
    GameObject& pack(Vec2 at) {
        GameObject& o = ui.world.CreateObject("pack");
        o.setTag("powerPacks");
        o.setPosition(at);
        return o;
    }
    // Draws the canvas once and returns one entry per arrow. Starting a new frame first drops the
    // earlier draws, so a test can call this repeatedly and count afresh.
    std::vector<RecordingRenderer::Draw> arrowsDrawn(Insets device = {}) {
        renderer.beginFrame({});
        ui.canvas->draw(renderer, nullptr, device);
        // Each arrow is its rim, then its face.
        std::vector<RecordingRenderer::Draw> faces;
        std::vector<RecordingRenderer::Draw> triangles = renderer.of(RecordingRenderer::Kind::Triangle);
        // Keeps the odd entries, which are the faces: of triangles 0 to 3 it takes 1 and 3.
        for (size_t i = 1; i < triangles.size(); i += 2) faces.push_back(triangles[i]);
        return faces;
    }

    UiWorld ui;
    RecordingRenderer renderer;
    EdgePointers* pointers = nullptr;
};

TEST_F(EdgePointersTest, OnlyPacksOffScreenGetAnArrowPointingTheirWayFromInsideTheSafeArea) {
    pack({0, 0});
    pack({-9.5f, 0});  // past the left edge (8.9 units out) by less than its reach: part of it shows
    // Far enough above the view to earn an arrow, so only its being inactive rules it out.
    pack({0, 20}).SetActive(false);
    GameObject& right = pack({40, 0});
    ui.frame();

    std::vector<RecordingRenderer::Draw> arrows = arrowsDrawn();
    ASSERT_EQ(arrows.size(), 1u) << "the one off screen and active";
    EXPECT_NEAR(arrows[0].tip.y, 540, 0.5f) << "level with it";
    EXPECT_NEAR(arrows[0].tip.x, 1920 - pointers->margin, 0.5f) << "its tip a margin from the right edge";

    // The third inset is the right one, as the expected tip shows: it moves in by 120.
    const Insets notch{0, 0, 120, 0};
    arrows = arrowsDrawn(notch);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0].tip.x, 1920 - 120 - pointers->margin, 0.5f) << "clear of the notch";

    pack({0, -30});
    ui.world.Destroy(&right);
    // The destroyed pack and the new one both take effect in this frame, before the arrows are
    // drawn again.
    ui.frame();
    arrows = arrowsDrawn();
    ASSERT_EQ(arrows.size(), 1u) << "a destroyed pack has none; the new one below has one";
    EXPECT_NEAR(arrows[0].tip.x, 960, 0.5f);
    EXPECT_GT(arrows[0].tip.y, 1000) << "at the bottom: screen y runs down";
}

TEST_F(EdgePointersTest, AnArrowThatWouldLieOnAWidgetMovesInwardsUntilClearOfIt) {
    pack({40, 0});
    // A tall button at the right edge, level with the pack, and one far from the arrow's way.
    ui.button("shop", {1840, 540}, {160, 400});
    ui.button("elsewhere", {200, 100});
    ui.frame();
    std::vector<RecordingRenderer::Draw> arrows = arrowsDrawn();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0].tip.y, 540, 0.5f) << "still on its way to the pack";
    // 1760 is the button's left edge, 1840 - 160 / 2. The button spans y from 340 to 740, so an
    // arrow at 540 would lie on it.
    EXPECT_LE(arrows[0].tip.x, 1760 - pointers->margin) << "clear of the button, a margin short of it";
    EXPECT_GT(arrows[0].tip.x, 1760 - pointers->margin - 40) << "no further in than it needs";
}

TEST_F(EdgePointersTest, HudWidgetsWithATaggedObjectUnderThemDrawSeeThroughButAPanelsDoNot) {
    ui.canvas->fadeOver = {"Enemy"};
    Button& over = ui.button("over", {960, 540});
    Button& apart = ui.button("apart", {200, 900});
    GameObject& shop = ui.widget("shop", {0, 0}, {960, 540}, {600, 400});
    shop.AddComponent<Panel>();
    Button& inShop = ui.button("inShop", {0, 0}, {200, 100}, &shop);
    // Stays at the world's origin, which the camera shows at the middle of the screen, (960, 540),
    // where `over` is centred.
    GameObject& enemy = ui.world.CreateObject("imp");
    enemy.setTag("Enemy");
    ui.frame();
    // Finds a button's draw by the top left corner of its rectangle, within half a pixel, and
    // takes the first match. The -1 means nothing was drawn there.
    auto alphaOf = [&](const Button& b) {
        const ScreenRect at = ui.ui.nodeOf(b.gameObject())->rect;
        for (const RecordingRenderer::Draw& d : renderer.of(RecordingRenderer::Kind::Panel))
            if (std::abs(d.rect.x - at.x) < 0.5f && std::abs(d.rect.y - at.y) < 0.5f) return d.color.a;
        return -1.0f;
    };
    // Called for the drawing alone: alphaOf() searches the panels it records, and the arrows
    // returned are not needed.
    arrowsDrawn();
    const float opaque = alphaOf(apart);
    ASSERT_GT(opaque, 0);
    EXPECT_LT(alphaOf(over), opaque * 0.6f) << "an enemy under it";
    EXPECT_FLOAT_EQ(alphaOf(inShop), opaque) << "a panel is looked at, not past";

    // 20 units to the right is well past the view's edge at 8.9.
    enemy.setPosition({20, 0});
    ui.frame();
    arrowsDrawn();
    EXPECT_FLOAT_EQ(alphaOf(over), opaque) << "nothing under it any more";
}

TEST(EdgeGlowTest, TheRimDrawsOnlyWhileItHasStrength) {
    UiWorld ui;
    auto& glow = ui.widget("rim", {0.5f, 0.5f}, {}, {1920, 1080}).AddComponent<EdgeGlow>();
    RecordingRenderer renderer;
    ui.canvas->draw(renderer, nullptr);
    EXPECT_TRUE(renderer.of(RecordingRenderer::Kind::Panel).empty());

    // NaN fails every comparison, so limiting to a range does not catch it by itself; it has to
    // count as no strength. The 2 below is cut to 1.
    glow.setIntensity(NAN);
    EXPECT_EQ(glow.intensity(), 0);
    glow.setIntensity(2);
    EXPECT_EQ(glow.intensity(), 1);
    renderer.beginFrame({});
    ui.canvas->draw(renderer, nullptr);
    std::vector<RecordingRenderer::Draw> bands = renderer.of(RecordingRenderer::Kind::Panel);
    ASSERT_GE(bands.size(), 2u);
    EXPECT_EQ(bands.front().rect.w, 1920) << "the outer band runs along the screen's edge";
    // Bands are drawn from the outside in, each list ending with a narrower one than it began
    // with.
    EXPECT_LT(bands.back().rect.w, bands.front().rect.w);
}

}  // namespace
}  // namespace pb::test
