// A template may leave values to its copies: each copy gives what it wants, the rest keep the
// template's own, and the values a template works out from them land where a copy would set them.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

// Four copies of one template differ only in the keys they give, so each group of checks shows
// which values came from the copy and which stayed at the template's defaults.
TEST(TemplateParameters, EachCopyGetsItsOwnValuesAndTheRestKeepTheTemplates) {
    registerTestTypes();
    TempContent content;
    // The raw string needs its own delimiter because the expressions contain a parenthesis
    // followed by a quote, which would end a plain one early. "$size" passes a whole value on,
    // while a leading "=" works one out: with size [4, 2], the position is -(4 / 2 + 0.5) = -2.5
    // and 2 * 2 - 1 = 3.
    content.write("templates/t/box.json", R"json({
        "parameters": {"size": [4, 2], "count": 3, "label": "plain", "tint": "#ffffff", "flag": false},
        "name": "box",
        "position": ["=-(size.x / 2 + 0.5)", "=size.y * 2 - 1"],
        "components": {"TestProbe": {"count": "=count * 2 + 1", "speed": "=size.x / 8", "label": "$label",
                                     "offset": "$size", "tint": "$tint", "flag": "$flag"}},
        "children": [{"name": "edge", "position": [0, "=(size.y + 1) * -1"]}]})json");
    // The second and third copies differ only in "position", which is no parameter but a key the
    // template computes. The last sets "count" to 0, which must count as a given value and not as
    // a missing one.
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
    // Each copy builds two objects, the box and then its "edge" child, so the four boxes sit at
    // indexes 0, 2, 4 and 6.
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
    // This copy gave no "count", so the default 3 still feeds the expression: 3 * 2 + 1 = 7.
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 1.25f);
    EXPECT_EQ(probe->label, "big");
    EXPECT_EQ(probe->offset, (Vec2{10, 6}));
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(big->FindChild("edge")->localPosition(), (Vec2{0, -7}));

    EXPECT_EQ(objects[4]->localPosition(), (Vec2{7, 7})) << "a copy's own keys still win over the template's";
    EXPECT_EQ(objects[4]->GetComponent<TestProbe>()->label, "big");
    // 0 * 2 + 1 = 1; falling back to the default 3 would give 7.
    EXPECT_EQ(objects[6]->GetComponent<TestProbe>()->count, 1);
    EXPECT_EQ(objects[6]->GetComponent<TestProbe>()->label, "plain");
}

// One "each" entry expands into a child per row, with values from the row, the copy's own keys and
// the template's defaults meeting in each child.
TEST(TemplateParameters, EachRowOfATableMakesACopyWithTheRowsValues) {
    registerTestTypes();
    TempContent content;
    content.write("templates/t/slot.json", R"json({
        "parameters": {"label": "none", "count": 0, "index": 0},
        "name": "$label",
        "position": ["=index * 10", 0],
        "components": {"TestProbe": {"label": "buy_${label}_${count}", "count": "$count"}}})json");
    // Rows hold more than the template takes; the third has no "count", the last no "shown".
    content.write("rows.json", R"({"rows": [
        {"label": "a", "count": 1, "shown": true, "price": 5},
        {"label": "b", "count": 2, "shown": true},
        {"label": "c", "shown": true},
        {"label": "d", "count": 4}]})");
    // "where" keeps the rows whose "shown" is set, so "bar" gets a, b and c. "all" takes all four,
    // and its own "count" of 9 replaces the one in each row.
    content.write("scenes/t.json", R"({"name": "t", "objects": [
        {"id": "bar", "children": [
            {"template": "t/slot", "each": "rows", "where": "shown", "scale": [2, 2]}]},
        {"name": "all", "children": [{"template": "t/slot", "each": "rows", "count": 9}]},
        {"name": "after", "components": {"TestProbe": {"target": "#bar/b"}}}]})");
    CollisionLayers layers = testLayers();
    ContentRoot root(content.folder(), layers);
    ASSERT_TRUE(root.loadTags().empty());
    TemplateLibrary templates(root);
    SceneReader reader(templates, "t");
    ASSERT_TRUE(reader.read()) << joined(reader.errors());
    World world;
    auto objects = reader.scene().build(world);

    GameObject* bar = objects[0];
    ASSERT_EQ(bar->children().size(), 3u);
    // Objects come parent first: "bar" is 0, its three copies are 1 to 3, so "all" is 4.
    GameObject* all = objects[4];
    ASSERT_EQ(all->children().size(), 4u);
    struct Copy {
        const char* name;
        int count;
        float x;
        float scale;
    };
    // x is the copy's index times 10, starting again at 0 under each parent. "c" has no count in
    // its row, so under "bar" it keeps the template's 0 and its label reads "buy_c_0".
    const Copy wanted[] = {{"a", 1, 0, 2},  {"b", 2, 10, 2}, {"c", 0, 20, 2}, {"a", 9, 0, 1},
                           {"b", 9, 10, 1}, {"c", 9, 20, 1}, {"d", 9, 30, 1}};
    for (int i = 0; i < 7; ++i) {
        // The first three entries of the list belong to "bar", the other four to "all", hence the
        // shift by 3.
        GameObject* copy = i < 3 ? bar->children()[size_t(i)] : all->children()[size_t(i - 3)];
        SCOPED_TRACE(i);
        EXPECT_EQ(copy->name(), wanted[i].name);
        EXPECT_EQ(copy->GetComponent<TestProbe>()->label,
                  "buy_" + std::string(wanted[i].name) + "_" + std::to_string(wanted[i].count));
        EXPECT_EQ(copy->GetComponent<TestProbe>()->count, wanted[i].count) << "the copy's own keys win";
        EXPECT_EQ(copy->localPosition(), (Vec2{wanted[i].x, 0}));
        EXPECT_EQ(copy->localScale(), (Vec2{wanted[i].scale, wanted[i].scale}));
    }
    // Both parents have a child named "b"; the path starts at the id "bar", so it must reach that
    // one.
    EXPECT_EQ(objects.back()->GetComponent<TestProbe>()->target.get(), bar->children()[1])
        << "a path reaches a copy by the name its row gave";
}

}  // namespace
}  // namespace pb::test
