/*
 * Loads a HUD from JSON through the real content path and checks that the widgets it yields behave
 * and draw. The fixture writes the scene to a temporary folder, reads it with a SceneReader and
 * builds it into a world, over which a UiSystem runs. One test then presses a button by touch, key
 * and pad, and counts the calls its bindings make on a probe object. The other compares fields
 * with the JSON and counts the texts drawn.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

// A HUD written as content files write one: every widget by its registered name and fields.
constexpr const char* kHud = R"({"name": "hud", "objects": [
  {"name": "EventSystem", "tag": "Event", "components": {"EventSystem": {}}},
  {"id": "probe", "components": {"TestProbe": {}}},
  {"name": "canvas", "components": {"Canvas": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}},
   "children": [
    {"id": "buy", "name": "buy", "components": {
       "RectTransform": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                         "anchoredPosition": [-40, 40], "sizeDelta": [200, 100]},
       "Button": {"key": "E", "padButton": "Y", "onClick": [
         {"target": "#probe", "call": "TestProbe.Add", "arg": 3},
         {"target": "#probe", "call": "TestProbe.Ping"}]}},
     "children": [
       {"name": "price", "components": {
          "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "Text": {"text": "$100", "fontSize": 30, "alignment": "center", "bold": true}}}]},
    {"name": "stick", "components": {
       "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [250, 250],
                         "sizeDelta": [300, 300]},
       "Joystick": {"deadZone": 0.2, "handleRange": 1}}},
    {"name": "mana", "components": {
       "RectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                         "anchoredPosition": [40, -40], "sizeDelta": [400, 30]},
       "Image": {"fillAmount": 0.5, "color": "#7a3cff", "panel": true}}},
    {"name": "count", "components": {"RichText": {"text": "<b>!15!</b>"}}}]}
]})";

// Each test gets the HUD freshly read and built, with no frame run yet.
class WidgetSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // Done before the read, because the scene names TestProbe as a component and in its
        // bindings.
        registerTestTypes();
        content.write("tags.json", R"(["Player", "Event"])");
        content.write("scenes/hud.json", kHud);
        // The scene tags an object "Event", so the tag list is loaded before the reader meets it.
        ASSERT_TRUE(root.loadTags().empty());
        SceneReader reader(templates, "hud");
        ASSERT_TRUE(reader.read()) << joined(reader.errors());
        reader.scene().build(world);
        input.setDisplay({1920, 1080}, {1920, 1080});
    }
    // Input is fed before the call. The UI handles it first, the world steps next, and beginFrame
    // comes last to make the input ready for the next frame.
    void frame() {
        ui.update();
        world.step(1.0f / 60);
        input.beginFrame();
    }

    TempContent content;
    // Members are built from top to bottom, and later ones take earlier ones: `root` needs
    // `content` and `layers`, `templates` needs `root`, and `ui` needs `world` and `input`. Keep
    // this order.
    CollisionLayers layers = testLayers();
    ContentRoot root{content.folder(), layers};
    TemplateLibrary templates{root};
    World world;
    InputState input;
    UiSystem ui{world, input};
};

TEST_F(WidgetSceneTest, AButtonFromTheSceneRunsItsBindingsAndSelectsItself) {
    // Runs the layout once, so that the button has a node with a rectangle to look up.
    frame();
    GameObject* buy = world.Find("buy");
    ASSERT_TRUE(buy);
    // Anchored to the bottom right corner, 40 pixels in.
    const UiNode* node = ui.nodeOf(*buy);
    ASSERT_TRUE(node);
    // Anchor and pivot are both the bottom right corner. Canvas y runs up and screen y down, so
    // the 200 by 100 button has its top left at (1680, 940).
    EXPECT_FLOAT_EQ(node->rect.x, 1920 - 40 - 200);
    EXPECT_FLOAT_EQ(node->rect.y, 1080 - 40 - 100);

    // Just inside the button, which covers x 1680 to 1880 and y 940 to 1040.
    input.touchDown(1, {1700, 980});
    input.touchUp(1, {1700, 980});
    frame();
    auto* probe = world.FindObjectOfType<TestProbe>();
    EXPECT_EQ(probe->total, 4);  // Add(3), then Ping
    EXPECT_EQ(world.FindWithTag("Event")->GetComponent<EventSystem>()->currentSelectedGameObject(), buy);

    // The key and the pad button named in the JSON run the same two bindings as a tap. Each press
    // adds 3 + 1, so two more bring the total from 4 to 12.
    input.pressKey("E");
    frame();
    input.padButton(PadButton::Y, true);
    frame();
    EXPECT_EQ(probe->total, 12);
}

TEST_F(WidgetSceneTest, TheOtherWidgetsTakeTheirFields) {
    EXPECT_EQ(world.Find("price")->GetComponent<Text>()->text, "$100");
    EXPECT_FLOAT_EQ(world.Find("mana")->GetComponent<Image>()->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(world.Find("stick")->GetComponent<Joystick>()->deadZone, 0.2f);
    // The bold tags are parsed away into the style of the first run.
    EXPECT_TRUE(world.Find("count")->GetComponent<RichText>()->runs()[0].bold);

    // No frame has run in this test, so drawing must work on a scene that was only built.
    HeadlessRenderer renderer(1920, 1080);
    renderer.beginFrame({});
    ui.draw(renderer);
    renderer.endFrame();
    // One is the button's price label, the other the rich text, whose single run makes a single
    // draw.
    EXPECT_EQ(renderer.lastFrame().texts, 2);
}

}  // namespace
}  // namespace pb::test
