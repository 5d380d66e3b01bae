// The shipped screens laid out on every landscape shape a phone or tablet has, from 4:3 to 21:9: what
// is on screen at one time lies inside it, and no two widgets run into each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/level_session.h"

namespace pb::test {
namespace {

struct Aspect {
    const char* name;
    Vec2 screen;
    Insets device{};  // a notch on either side, as the phone may be turned either way, and the home bar
};

const Aspect kAspects[] = {
    {"4:3", {1440, 1080}},
    {"16:10", {1728, 1080}},
    {"16:9", {1920, 1080}},
    {"19.5:9", {2340, 1080}},
    {"21:9", {2520, 1080}},
    {"16:9, small", {1280, 720}},
    {"19.5:9 with a notch", {2340, 1080}, {110, 0, 110, 50}},
    {"21:9 with a notch", {2520, 1080}, {130, 0, 130, 60}},
};

// A little slack for rounding, so widgets that only touch do not count as overlapping.
constexpr float kSlack = 1;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

bool visible(const GameObject& o) {
    if (o.GetComponent<Button>() || o.GetComponent<Joystick>() || o.GetComponent<Slider>()) return true;
    if (auto* image = o.GetComponent<Image>(); image && (image->color.a > 0 || !image->sprite.empty()))
        return true;
    auto* text = o.GetComponent<Text>();
    auto* rich = o.GetComponent<RichText>();
    return (text && !text->text.empty()) || (rich && !rich->text.empty());
}

bool interactive(const GameObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<Joystick>() || o.GetComponent<Slider>();
}

// Checks what is on screen: the outermost widgets (a panel, a button, a label, the joystick) each lie
// inside the safe part of the screen and no two overlap; inside each of them, the same holds for the buttons
// it holds (a shop's buttons, a card's). A widget that covers the whole of what holds it (a full-screen
// backdrop, a lock over its selector) is a layer rather than a neighbour of what it holds, and a
// layer that takes touches (a modal panel's backdrop) hides what was drawn before it.
class LayoutCheck {
public:
    LayoutCheck(const std::vector<UiNode>& nodes, std::string where)
        : nodes_(nodes), where_(std::move(where)) {}

    // `safe` is the part of the screen clear of the device's notch and home bar.
    void screen(const GameObject& canvas, const ScreenRect& area, const ScreenRect& safe) {
        std::vector<const UiNode*> widgets;
        gather(canvas, area, visible, widgets);
        apart(canvas, safe, widgets);
        for (const UiNode* w : widgets) {
            std::vector<const UiNode*> buttons;
            gather(*w->object, w->rect, interactive, buttons);
            apart(*w->object, w->rect, buttons);
        }
    }

private:
    void apart(const GameObject& holder, const ScreenRect& area, const std::vector<const UiNode*>& widgets) {
        for (size_t i = 0; i < widgets.size(); ++i) {
            const UiNode& a = *widgets[i];
            EXPECT_TRUE(inside(a.rect, area)) << where_ << ": " << a.object->name() << " " << describe(a.rect)
                                              << " runs out of " << holder.name() << " " << describe(area);
            for (size_t j = i + 1; j < widgets.size(); ++j) {
                const UiNode& b = *widgets[j];
                EXPECT_FALSE(overlap(a.rect, b.rect))
                    << where_ << ": " << a.object->name() << " " << describe(a.rect) << " overlaps "
                    << b.object->name() << " " << describe(b.rect);
            }
        }
    }
    const UiNode* nodeOf(const GameObject& o) const {
        for (const UiNode& n : nodes_)
            if (n.object == &o) return &n;
        return nullptr;
    }
    void gather(const GameObject& parent, const ScreenRect& area, bool (*counts)(const GameObject&),
                std::vector<const UiNode*>& out) const {
        for (const GameObject* child : parent.children()) {
            const UiNode* node = nodeOf(*child);
            if (!node) continue;
            bool layer = inside(area, node->rect);
            auto* image = child->GetComponent<Image>();
            if (layer && image && image->raycastTarget && visible(*child)) out.clear();
            if (counts(*child) && !layer)
                out.push_back(node);
            else
                gather(*child, area, counts, out);
        }
    }

    const std::vector<UiNode>& nodes_;
    std::string where_;
};

class ScreenLayoutTest : public LevelSession {
protected:
    void load(const char* scene) {
        resetGameStatics();
        ASSERT_TRUE(host.ok());
        int index = host.scenes().buildList().indexOf(scene);
        ASSERT_GE(index, 0) << scene;
        ASSERT_TRUE(host.scenes().loadFirst(index).empty()) << scene;
        frames(2);
    }
    Canvas& canvas() {
        std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
        EXPECT_EQ(canvases.size(), 1u);
        return *canvases.front();
    }
    // The screen as it is now, at every shape.
    void checkEveryShape(const std::string& what) {
        for (const Aspect& aspect : kAspects) {
            frontend.input.setDisplay(aspect.screen, aspect.screen);
            frames(1);
            Canvas& c = canvas();
            std::vector<UiNode> nodes = c.layout(aspect.screen, aspect.device);
            LayoutCheck(nodes, what + " at " + aspect.name)
                .screen(c.gameObject(), nodes.front().rect, c.safeRect(aspect.screen, aspect.device));
        }
    }
    static GameObject* findIn(GameObject& root, std::string_view name) {
        if (root.name() == name) return &root;
        for (GameObject* child : root.children())
            if (GameObject* found = findIn(*child, name)) return found;
        return nullptr;
    }
    // Shown and hidden as such, without the bindings of opening and closing it (closing the level's
    // end panels leaves the level).
    GameObject& panel(const char* name) {
        GameObject* o = findIn(canvas().gameObject(), name);
        EXPECT_TRUE(o && o->GetComponent<Panel>()) << name;
        return *o;
    }
};

TEST_F(ScreenLayoutTest, TheLevelHudAndEachOfItsPanels) {
    ASSERT_NO_FATAL_FAILURE(load("level1"));
    checkEveryShape("the level's HUD");
    for (const char* name :
         {"allyShopPanel", "gunShopPanel", "pausePanel", "levelWonPanel", "levelLostPanel"}) {
        SCOPED_TRACE(name);
        panel(name).SetActive(true);
        checkEveryShape(std::string("the HUD under ") + name);
        panel(name).SetActive(false);
    }
}

TEST_F(ScreenLayoutTest, ALevelsEndPanelCoversTheHudsButtons) {
    for (const char* name : {"levelWonPanel", "levelLostPanel"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(load("level1"));
        panel(name).SetActive(true);
        frames(1);
        const UiNode* pause = frontend.ui.nodeOf(*world.Find("pauseButton"));
        ASSERT_NE(pause, nullptr);
        const Vec2 centre{pause->rect.x + pause->rect.w / 2, pause->rect.y + pause->rect.h / 2};
        frontend.input.touchDown(1, centre);
        frames(1);
        frontend.input.touchUp(1, centre);
        frames(2);
        EXPECT_EQ(world.Find("pausePanel"), nullptr) << "the pause button took a touch through the panel";
    }
}

TEST_F(ScreenLayoutTest, TheMenuScreens) {
    for (const char* scene : {"main_menu", "level_select", "gun_shop", "story", "instructions",
                              "campaign_complete", "showcase"}) {
        ASSERT_NO_FATAL_FAILURE(load(scene));
        checkEveryShape(scene);
    }
}

}  // namespace
}  // namespace pb::test
