// A file that copies a template may change what lies inside the copy ("overrides") and point into it
// ("#copy/path"), through copies nested in copies, without touching the template or its other copies.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

class TemplateOverrides : public testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        // The content nests two levels deep: the scene copies the panel, and the panel copies this
        // widget twice.
        content.write("templates/ui/widget.json", R"({"name": "widget", "children": [
            {"name": "Label", "components": {"TestProbe": {"count": 1, "label": "old"}}}]})");
        // Each copy gets its own name, so "left/Label" and "right/Label" are distinct paths
        // although both come from the same Label. Only the right copy gets a probe on its root.
        content.write("templates/ui/panel.json", R"({"name": "panel", "children": [
            {"template": "ui/widget", "name": "left"},
            {"template": "ui/widget", "name": "right", "components": {"TestProbe": {"count": 5}}}]})");
        // The first panel is changed, the second is left alone for comparison, and the user points
        // into the first from outside.
        content.write("scenes/t.json", R"({"name": "t", "objects": [
            {"id": "panel", "template": "ui/panel", "overrides": {
                "left/Label": {"active": false, "position": [1, 2],
                               "components": {"TestProbe": {"count": 7, "target": "#panel/right"}},
                               "children": [{"name": "extra"}]},
                "right": {"components": {"TestProbe": {"count": 6}, "TestMarker": {}}}}},
            {"id": "plain", "template": "ui/panel"},
            {"name": "user", "components": {"TestProbe": {
                "target": "#panel/left/Label",
                "partner": "#panel/right/Label",
                "points": ["#panel/left/Label/extra"],
                "onHit": {"target": "#panel/right", "call": "TestProbe.Add", "arg": 2}}}}]})");
    }

    // Follows the names downwards from o, one child per step. A missing name gives null and the
    // remaining steps keep it null, so a wrong path ends in a failed check rather than a crash
    // inside this helper.
    GameObject* child(GameObject* o, std::initializer_list<const char*> path) {
        for (const char* name : path) o = o ? o->FindChild(name) : nullptr;
        return o;
    }

    TempContent content;
    CollisionLayers layers = testLayers();
    // The root is constructed before SetUp writes the templates and the scene, which works because
    // they are read later, in the test itself.
    ContentRoot root{content.folder(), layers};
    TemplateLibrary templates{root};
    World world;
};

TEST_F(TemplateOverrides, ChangeTheCopysInsideAndReferencesReachIntoIt) {
    ASSERT_TRUE(root.loadTags().empty());
    SceneReader reader(templates, "t");
    ASSERT_TRUE(reader.read()) << joined(reader.errors());
    auto objects = reader.scene().build(world);
    ASSERT_EQ(objects.size(), 12u) << "two panels of five objects, the extra child and the user";
    GameObject* panel = objects[0];
    // The first panel fills indexes 0 to 5: its root, left, right, two Labels and the added child.
    // The plain panel therefore starts at 6 and ends at 10, and the user is at 11.
    GameObject* plain = objects[6];

    GameObject* label = child(panel, {"left", "Label"});
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->localPosition(), (Vec2{1, 2}));
    auto* probe = label->GetComponent<TestProbe>();
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->label, "old") << "fields the override leaves alone keep the template's value";
    // The path starts from the scene's id "panel" even though it is written inside an override, so
    // an object within a copy can refer to its sibling branch.
    EXPECT_EQ(probe->target.get(), child(panel, {"right"}));
    GameObject* extra = child(label, {"extra"});
    EXPECT_TRUE(extra) << "an override may add children";

    // An override on a nested copy's root wins over the value the enclosing template gives it, and
    // a component the copy lacks comes after its own.
    GameObject* right = child(panel, {"right"});
    EXPECT_EQ(right->GetComponent<TestProbe>()->count, 6);
    // Two and not three: the override's TestProbe entry changes the probe that the panel template
    // added, from 5 to 6, and only TestMarker is new.
    ASSERT_EQ(right->components().size(), 2u);
    EXPECT_TRUE(dynamic_cast<TestMarker*>(right->components()[1].get()));

    // The other copy of the same template is as the template made it.
    EXPECT_TRUE(child(plain, {"left", "Label"})->activeSelf());
    // Still 1 here and 5 on the right, where the changed panel has 7 and 6, so the overrides were
    // not written into the shared templates.
    EXPECT_EQ(child(plain, {"left", "Label"})->GetComponent<TestProbe>()->count, 1);
    EXPECT_EQ(child(plain, {"right"})->GetComponent<TestProbe>()->count, 5);
    EXPECT_EQ(child(plain, {"right"})->components().size(), 1u);

    auto* user = objects.back()->GetComponent<TestProbe>();
    EXPECT_EQ(user->target.get(), label);
    // The path names an object, but the field holds a component, so it resolves to that object's
    // TestProbe.
    EXPECT_EQ(user->partner.get(), child(panel, {"right", "Label"})->GetComponent<TestProbe>());
    ASSERT_EQ(user->points.size(), 1u);
    EXPECT_EQ(user->points[0].get(), extra)
        << "an added child comes after the copy's other objects, yet a path finds it";
    user->onHit.invoke();
    // The binding passes its argument 2 to Add on a probe whose total was 0, so a call can also
    // reach an object inside a nested copy.
    EXPECT_EQ(right->GetComponent<TestProbe>()->total, 2);
}

}  // namespace
}  // namespace pb::test
