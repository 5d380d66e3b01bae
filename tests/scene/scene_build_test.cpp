/*
 * Reads the fixture scene and a few small templates written on the spot, builds them in a World
 * and checks the objects that come out. The layers go into the content root, the root into the
 * template library, and the library into a SceneReader, whose scene then builds into the world.
 * Tags are loaded before any scene or template is read. Tests that need their own content make a
 * local root and library over a temporary folder, but still build in the fixture's world.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

class SceneBuildTest : public testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a root whose tags did not load.
        ASSERT_TRUE(root.loadTags().empty());
    }

    // A failed read is recorded as a test failure and gives an empty list, so callers must assert
    // on the list or on an object they look up before they dereference anything. The reader ends
    // with this call, and the built objects live on in world.
    std::vector<GameObject*> buildScene(const std::string& name) {
        SceneReader reader(templates, name);
        EXPECT_TRUE(reader.read()) << joined(reader.errors());
        if (reader.failed()) return {};
        return reader.scene().build(world);
    }

    // Members are initialised in the order they are declared: root takes layers and templates
    // takes root, so moving one above what it depends on would pass an object that is not yet
    // constructed.
    CollisionLayers layers = testLayers();
    ContentRoot root{fixtureFolder(), layers};
    TemplateLibrary templates{root};
    World world;
};

TEST_F(SceneBuildTest, ASceneBuildsWithItsFieldsReferencesAndTemplateCopies) {
    auto objects = buildScene("level");
    ASSERT_FALSE(objects.empty());

    GameObject* hero = world.Find("hero");
    GameObject* pack = world.Find("pack1");
    ASSERT_TRUE(hero && pack);
    GameObject* gun = hero->FindChild("gun");
    ASSERT_TRUE(gun);

    // The object's own keys.
    EXPECT_TRUE(hero->CompareTag("Player"));
    // The layer is looked up by name rather than written as a number, so the test does not depend
    // on how layers are numbered.
    EXPECT_EQ(hero->layer(), *layers.find("Player"));
    EXPECT_EQ(hero->localPosition(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(hero->localRotation(), 90);
    EXPECT_EQ(hero->localScale(), (Vec2{2, 2}));
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(gun->localPosition(), (Vec2{0, 1}));

    // Components in file order: the "audio" section comes before "components".
    ASSERT_EQ(hero->components().size(), 3u);
    EXPECT_NE(dynamic_cast<AudioSource*>(hero->components()[0].get()), nullptr);
    EXPECT_EQ(hero->GetComponent<AudioSource>()->clip, "hit");
    EXPECT_FLOAT_EQ(hero->GetComponent<AudioSource>()->volume, 0.5f);

    auto* probe = hero->GetComponent<TestProbe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->offset, (Vec2{0.5f, -1}));
    EXPECT_FLOAT_EQ(probe->tint.r, 1);
    EXPECT_FLOAT_EQ(probe->tint.g, 0);
    // An alpha of 128 out of 255 is about 0.502, which a float cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(probe->tint.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));

    // References point at the objects just built.
    EXPECT_EQ(probe->target.get(), pack);
    // A field that refers to a component resolves to the TestProbe on pack1, not to the object
    // itself as target does.
    EXPECT_EQ(probe->partner.get(), pack->GetComponent<TestProbe>());
    ASSERT_EQ(probe->points.size(), 2u);
    EXPECT_EQ(probe->points[0].get(), gun);
    EXPECT_EQ(probe->points[1].get(), pack);
    EXPECT_TRUE(probe->onHit.invoke());
    // total starts at 0 and the build does not set it, so 4 on pack1's probe shows that the
    // binding carried its call to another object than the one that holds it.
    EXPECT_EQ(pack->GetComponent<TestProbe>()->total, 4);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_TRUE(probe->calls[0].invoke());
    // Only Say writes this text, so the call came back to the hero's own probe with its argument
    // intact.
    EXPECT_EQ(probe->said, "ready");

    // Awake came after every field was in place.
    EXPECT_EQ(probe->countAtAwake, 3);
    EXPECT_TRUE(probe->targetAtAwake);

    // The Prefab field names the library's template, which builds a copy.
    ASSERT_TRUE(probe->effect);
    EXPECT_EQ(probe->effect.tmpl->name(), "effects/burst");
    GameObject* burst = world.Instantiate(probe->effect, {5, 5});
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->name(), "burst");
    EXPECT_EQ(burst->position(), (Vec2{5, 5}));
}

TEST_F(SceneBuildTest, ATemplateCopyTakesTheInstanceOverrides) {
    // The returned list is not needed here: if the read fails, the lookup of pack1 below stops the
    // test.
    buildScene("level");
    GameObject* pack = world.Find("pack1");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->CompareTag("powerPacks"));
    EXPECT_EQ(pack->layer(), *layers.find("Enemy"));
    EXPECT_EQ(pack->localPosition(), (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(pack->localRotation(), 45);  // not overridden: the template's

    auto* probe = pack->GetComponent<TestProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 9);
    // The template's count is 1. Seeing 7 here means the override was applied before Awake, not
    // patched in afterwards.
    EXPECT_EQ(probe->countAtAwake, 7);
    // A component the template lacks is added after its own.
    ASSERT_EQ(pack->components().size(), 2u);
    EXPECT_NE(pack->GetComponent<TestMarker>(), nullptr);

    // Inside the copy, references resolve to the copy's own objects.
    GameObject* core = pack->FindChild("core");
    ASSERT_TRUE(core);
    EXPECT_EQ(probe->target.get(), core);
    // The partner is the probe itself, so a reference back to the copy's own root component has to
    // resolve within the copy too.
    EXPECT_EQ(probe->partner.get(), probe);
    EXPECT_TRUE(probe->onHit.invoke());
    EXPECT_EQ(core->GetComponent<TestProbe>()->total, 1);

    // The second copy, with no overrides, is the template as written and refers to itself only.
    auto copies = world.FindGameObjectsWithTag("Enemy");
    // pack1 comes from the same template but its tag is now "powerPacks", so this search finds the
    // other copy alone.
    ASSERT_EQ(copies.size(), 1u);
    GameObject* plain = copies[0];
    EXPECT_EQ(plain->name(), "pack");
    EXPECT_EQ(plain->GetComponent<TestProbe>()->count, 1);
    EXPECT_EQ(plain->GetComponent<TestProbe>()->target.get(), plain->FindChild("core"));
    // pack1 has two components and this copy one: the added TestMarker belongs to the instance and
    // did not leak into the template.
    EXPECT_EQ(plain->components().size(), 1u);
}

TEST_F(SceneBuildTest, EachInstantiatedCopyRefersToItsOwnParts) {
    ContentErrors errors;
    Prefab burst = templates.prefab("effects/burst", errors);
    ASSERT_TRUE(burst) << joined(errors);

    // The first copy gets a rotation and the second leaves it out, so both forms of the call are
    // covered.
    GameObject* first = world.Instantiate(burst, {1, 1}, 30.0f);
    GameObject* second = world.Instantiate(burst, {2, 2});
    ASSERT_TRUE(first && second);
    for (GameObject* copy : {first, second}) {
        auto* probe = copy->GetComponent<TestProbe>();
        GameObject* spark = copy->FindChild("spark");
        ASSERT_TRUE(probe && spark);
        // Comparing with this copy's own spark would catch a reference that still points into the
        // template or into the other copy.
        EXPECT_EQ(probe->target.get(), spark);
        ASSERT_EQ(probe->points.size(), 2u);
        EXPECT_EQ(probe->points[1].get(), spark);
        EXPECT_TRUE(probe->targetAtAwake);
    }
    EXPECT_FLOAT_EQ(first->rotation(), 30);
    EXPECT_NE(first->FindChild("spark"), second->FindChild("spark"));

    // The template was read once, however many copies are made.
    const size_t read = templates.size();
    // The same template address comes back and the library's size stays as it was, so a repeated
    // request neither reads nor stores a second version.
    EXPECT_EQ(templates.prefab("effects/burst", errors).tmpl, burst.tmpl);
    EXPECT_EQ(templates.size(), read);
}

TEST_F(SceneBuildTest, TemplatesNamedInFieldsMayFormCycles) {
    TempContent content;
    // A shot that spawns more of itself, and a nest that lays eggs which hatch into nests: cycles
    // through fields are no cycles of construction.
    content.write("templates/shot.json",
                  R"({"name": "shot", "components": {"TestProbe": {"effect": {"template": "shot"}}}})");
    content.write("templates/nest.json",
                  R"({"name": "nest", "components": {"TestProbe": {"effect": {"template": "egg"}}}})");
    content.write("templates/egg.json", R"({"name": "egg", "children": [{"template": "nest"}]})");
    ContentRoot local(content.folder(), layers);
    // TempContent has already written a tags.json into its folder, so the local root has tags to
    // load without the test supplying them.
    local.loadTags();
    TemplateLibrary library(local);
    ContentErrors errors;
    Prefab shot = library.prefab("shot", errors);
    Prefab nest = library.prefab("nest", errors);
    ASSERT_TRUE(shot && nest) << joined(errors);

    GameObject* copy = world.Instantiate(shot, {});
    ASSERT_TRUE(copy);
    // Building the shot fills effect with a handle to the template and does not build another
    // shot, which is why a template may name itself here.
    EXPECT_EQ(copy->GetComponent<TestProbe>()->effect, shot);

    GameObject* firstNest = world.Instantiate(nest, {});
    ASSERT_TRUE(firstNest);
    Prefab eggs = firstNest->GetComponent<TestProbe>()->effect;
    GameObject* egg = world.Instantiate(eggs, {});
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->name(), "egg");
    // Building an egg builds its one nest, because a child is part of the construction. That
    // nest's effect only names the egg again, so the chain stops after two objects.
    ASSERT_EQ(egg->children().size(), 1u);
    EXPECT_EQ(egg->children()[0]->name(), "nest");
    EXPECT_EQ(egg->children()[0]->GetComponent<TestProbe>()->effect, eggs);
}

TEST_F(SceneBuildTest, ATemplateThatNamesAnUnsoundTemplateIsRefused) {
    TempContent content;
    content.write("templates/gun.json",
                  R"({"name": "gun", "components": {"TestProbe": {"effect": {"template": "shell"}}}})");
    // The newline inside the text puts the tag on the second line, which is the 2 in the message
    // expected below. "Nope" is not among the tags TempContent declares.
    content.write("templates/shell.json", "{\"name\": \"shell\",\n \"tag\": \"Nope\"}");
    ContentRoot local(content.folder(), layers);
    local.loadTags();
    TemplateLibrary library(local);
    ContentErrors errors;
    // gun.json has no error of its own. It is refused because the template named in its field
    // cannot be loaded, and the message points at shell.json, where the mistake is.
    EXPECT_FALSE(library.prefab("gun", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(joined(errors).find("shell.json:2: object \"shell\" (root): unknown tag \"Nope\""),
              std::string::npos)
        << joined(errors);
}

}  // namespace
}  // namespace pb::test
