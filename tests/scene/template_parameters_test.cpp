// A template may leave values to its copies: each copy gives what it wants, the rest keep the
// template's own, and the values a template works out from them land where a copy would set them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

TEST(TemplateParameters, EachCopyGetsItsOwnValuesAndTheRestKeepTheTemplates) {
    registerTestTypes();
    TempContent content;
    content.write("templates/t/box.json", R"json({
        "parameters": {"size": [4, 2], "count": 3, "label": "plain", "tint": "#ffffff", "flag": false},
        "name": "box",
        "position": ["=-(size.x / 2 + 0.5)", "=size.y * 2 - 1"],
        "components": {"TestProbe": {"count": "=count * 2 + 1", "speed": "=size.x / 8", "label": "$label",
                                     "offset": "$size", "tint": "$tint", "flag": "$flag"}},
        "children": [{"name": "edge", "position": [0, "=(size.y + 1) * -1"]}]})json");
    content.write("scenes/t.json", R"({"name": "t", "objects": [
        {"template": "t/box"},
        {"template": "t/box", "size": [10, 6], "label": "big", "tint": "#ff0000", "flag": true},
        {"template": "t/box", "size": [10, 6], "label": "big", "tint": "#ff0000", "flag": true,
         "position": [7, 7]},
        {"template": "t/box", "count": 0}]})");
    CollisionLayers layers = testLayers();
    ContentRoot root(content.folder(), layers);
    ASSERT_TRUE(root.loadTags().empty());
    TemplateLibrary templates(root);
    SceneReader reader(templates, "t");
    ASSERT_TRUE(reader.read()) << joined(reader.errors());
    World world;
    auto objects = reader.scene().build(world);
    ASSERT_EQ(objects.size(), 8u);

    GameObject* plain = objects[0];
    EXPECT_EQ(plain->localPosition(), (Vec2{-2.5f, 3}));
    auto* probe = plain->GetComponent<TestProbe>();
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 0.5f);
    EXPECT_EQ(probe->label, "plain");
    EXPECT_EQ(probe->offset, (Vec2{4, 2}));
    EXPECT_EQ(probe->tint, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(probe->flag);
    EXPECT_EQ(plain->FindChild("edge")->localPosition(), (Vec2{0, -3}));

    GameObject* big = objects[2];
    EXPECT_EQ(big->localPosition(), (Vec2{-5.5f, 11}));
    probe = big->GetComponent<TestProbe>();
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 1.25f);
    EXPECT_EQ(probe->label, "big");
    EXPECT_EQ(probe->offset, (Vec2{10, 6}));
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(big->FindChild("edge")->localPosition(), (Vec2{0, -7}));

    EXPECT_EQ(objects[4]->localPosition(), (Vec2{7, 7})) << "a copy's own keys still win over the template's";
    EXPECT_EQ(objects[4]->GetComponent<TestProbe>()->label, "big");
    EXPECT_EQ(objects[6]->GetComponent<TestProbe>()->count, 1);
    EXPECT_EQ(objects[6]->GetComponent<TestProbe>()->label, "plain");
}

}  // namespace
}  // namespace pb::test
