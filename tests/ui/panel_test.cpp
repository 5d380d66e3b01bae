// The back action closes the panel opened last, one per press, and asks the scene only when none is
// open; losing focus asks the scene for its own answer, and likewise only when no panel is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/panel.h"

namespace pb {
namespace {

// Bindings in these tests end up here: each operation appends its own name, so `calls` shows which
// binding ran and how often.
class BackTarget : public Behaviour {
public:
    std::vector<std::string> calls;
    void Resume() { calls.push_back("Resume"); }
    void Pause() { calls.push_back("Pause"); }
    void Freeze() { calls.push_back("Freeze"); }
    // call() looks operations up by these strings, so a name used there must be listed here.
    static void describe(TypeBuilder<BackTarget>& t) {
        t.operation("Resume", &BackTarget::Resume)
            .operation("Pause", &BackTarget::Pause)
            .operation("Freeze", &BackTarget::Freeze);
    }
};

class PanelStackTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the first call(), which finds the type by this name. SetUp runs for each
        // test, so the same type is added again each time.
        TypeRegistry::instance().add<BackTarget>("TestBackTarget");
        target = &world.CreateObject("target").AddComponent<BackTarget>();
        scene = &world.CreateObject("scene").AddComponent<SceneBack>();
        scene->onBack.push_back(call("Pause"));
    }
    // Builds a binding to an operation of `target` with no argument. It relies on SetUp having
    // registered the type and created `target`.
    Binding call(const char* operation) {
        const OperationInfo* op = TypeRegistry::instance().find("TestBackTarget")->findOperation(operation);
        return Binding{Ref<GameObject>(target->gameObject()), typeIdOf<BackTarget>(), op, {}};
    }
    // The object is switched off before it gets its Panel, so a test starts with nothing shown and
    // the order of its Open() calls alone decides which panel is on top.
    Panel& panel(const char* name, GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.SetActive(false);
        return object.AddComponent<Panel>();
    }
    // Reads the object's own flag and not its parents', so a panel under a hidden parent still
    // counts as shown here.
    static bool shown(const Panel& p) { return p.gameObject().activeSelf(); }

    World world;
    BackTarget* target = nullptr;
    SceneBack* scene = nullptr;
};

// Credits is created second but opened first, so closing in order of creation would fail here.
TEST_F(PanelStackTest, EachBackClosesOnlyThePanelOpenedLastThenAsksTheScene) {
    Panel& shop = panel("shop");
    Panel& credits = panel("credits");
    credits.Open();
    shop.Open();

    EXPECT_TRUE(goBack(world));
    EXPECT_FALSE(shown(shop));
    EXPECT_TRUE(shown(credits));
    EXPECT_TRUE(target->calls.empty());

    goBack(world);
    EXPECT_FALSE(shown(credits));
    EXPECT_TRUE(target->calls.empty());

    // Both panels are hidden by now, so this third press falls through to the scene's onBack,
    // bound to Pause in SetUp.
    goBack(world);
    EXPECT_EQ(target->calls, std::vector<std::string>{"Pause"});
}

// Shop was opened first. Closing must drop its old place, so that reopening puts it above credits.
TEST_F(PanelStackTest, OpeningAgainPutsAPanelBackOnTop) {
    Panel& shop = panel("shop");
    Panel& credits = panel("credits");
    shop.Open();
    credits.Open();
    shop.Close();
    shop.Open();
    goBack(world);
    EXPECT_FALSE(shown(shop));
    EXPECT_TRUE(shown(credits));
}

// The bound Resume only records its name, so nothing hides the panel and it is still shown after
// the press.
TEST_F(PanelStackTest, APanelWithCloseBindingsRunsThemInsteadOfHiding) {
    Panel& pause = panel("pause");
    pause.onClose.push_back(call("Resume"));
    pause.Open();
    goBack(world);
    EXPECT_EQ(target->calls, std::vector<std::string>{"Resume"});
    EXPECT_TRUE(shown(pause)) << "hiding is the bound call's business";
}

// Shop's own flag stays on while its parent is off. The press must skip it, reach the scene's
// Pause and leave the flag alone.
TEST_F(PanelStackTest, APanelUnderAHiddenParentIsNotOpen) {
    GameObject& hud = world.CreateObject("hud");
    Panel& shop = panel("shop", &hud);
    shop.Open();
    hud.SetActive(false);
    goBack(world);
    EXPECT_EQ(target->calls, std::vector<std::string>{"Pause"});
    EXPECT_TRUE(shown(shop));
}

// Three stages share one `calls` list: nothing bound, bound with a panel open, bound with none
// open. The first two must leave it empty for the last comparison to hold.
TEST_F(PanelStackTest, LosingFocusRunsTheScenesOwnBindingOnlyWithNoPanelOpen) {
    loseFocus(world);
    EXPECT_TRUE(target->calls.empty()) << "a scene that binds nothing (a menu) is left as it is";

    scene->onFocusLost.push_back(call("Freeze"));
    Panel& shop = panel("shop");
    shop.Open();
    loseFocus(world);
    EXPECT_TRUE(target->calls.empty()) << "an open panel stays as the player left it";
    EXPECT_TRUE(shown(shop));

    shop.Close();
    loseFocus(world);
    EXPECT_EQ(target->calls, std::vector<std::string>{"Freeze"}) << "not the back action's Pause";
}

// Uses a bare World without the fixture, so there is no SceneBack at all. goBack reports that
// nothing took the press, and loseFocus only has to return.
TEST(PanelStack, ASceneWithNeitherPanelsNorABackBindingIgnoresTheBackAction) {
    World world;
    EXPECT_FALSE(goBack(world));
    loseFocus(world);
}

}  // namespace
}  // namespace pb
