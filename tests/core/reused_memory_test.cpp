// Objects and components take their memory from a pool and objects hand their lists on, so a copy
// made after earlier copies went may sit where they sat. It must still be a fresh copy in every way
// a component can tell: new id, its moments in the same order, every field at its default, and old
// references to what stood there before reading as empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/host/game_host.h"
#include "game/game_types.h"

namespace pb {
namespace {

std::vector<std::string> g_moments;

// Keeps what it lived through in its fields, so a copy that reused an old one's memory would show it.
class Lifetime : public Behaviour {
public:
    std::string label = "?";
    int hits = 0;
    float charge = 0.5f;
    std::vector<int> seen;
    void Awake() override { g_moments.push_back(gameObject().name() + ".Awake " + std::to_string(hits)); }
    void OnEnable() override { g_moments.push_back(gameObject().name() + ".OnEnable"); }
    void Start() override { g_moments.push_back(gameObject().name() + ".Start " + label); }
    void Update() override {
        ++hits;
        charge += 1;
        seen.push_back(hits);
    }
};

// A small enemy built in code: a root with two children, each with its own components.
class ThreePartTemplate final : public ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& root = world.CreateObject("root", parent);
        root.setTag("Enemy");
        root.AddComponent<Lifetime>();
        world.CreateObject("bar", &root).AddComponent<Lifetime>();
        GameObject& shadow = world.CreateObject("shadow", &root);
        shadow.AddComponent<Lifetime>();
        shadow.AddComponent<Lifetime>();
        return root;
    }

private:
    std::string name_ = "threePart";
};

struct Copy {
    std::vector<std::string> moments;
    std::vector<ObjectId> ids;
    std::vector<Lifetime*> parts;
};

Copy spawnAndStart(World& world, const ObjectTemplate& tmpl) {
    g_moments.clear();
    GameObject& root = world.Instantiate(tmpl, {3, 4}, 0.0f);
    world.step(1.0f / 60);
    Copy copy;
    copy.moments = g_moments;
    copy.ids.push_back(root.id());
    for (GameObject* child : root.children()) copy.ids.push_back(child->id());
    for (Component* c : world.componentsOfType(typeIdOf<Lifetime>()))
        copy.parts.push_back(static_cast<Lifetime*>(c));
    return copy;
}

TEST(ReusedMemory, ACopyMadeWhereAnOldOneStoodIsAFreshCopy) {
    World world;
    ThreePartTemplate tmpl;
    Copy first = spawnAndStart(world, tmpl);
    ASSERT_EQ(first.parts.size(), 4u);
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60);
    std::vector<Ref<Lifetime>> old(first.parts.begin(), first.parts.end());
    world.Destroy(ObjectTable::get(first.ids[0]));
    world.step(1.0f / 60);

    Copy again = spawnAndStart(world, tmpl);
    EXPECT_EQ(again.moments, first.moments)
        << "Awake, OnEnable and Start as for the first copy, in its order";
    ASSERT_EQ(again.parts.size(), 4u);
    for (const Lifetime* part : again.parts) {
        EXPECT_EQ(part->hits, 1) << "one Update since it was made";
        EXPECT_FLOAT_EQ(part->charge, 1.5f);
        EXPECT_EQ(part->seen, std::vector<int>{1});
        EXPECT_EQ(part->label, "?");
    }
    for (const Ref<Lifetime>& ref : old) EXPECT_FALSE(ref) << "a reference to the old copy stays empty";
    for (size_t i = 0; i < first.ids.size(); ++i) {
        EXPECT_NE(again.ids[i], first.ids[i]);
        EXPECT_EQ(ObjectTable::get(first.ids[i]), nullptr);
    }
    EXPECT_EQ(ObjectTable::get(again.ids[0])->children().size(), 2u) << "a handed-on child list starts empty";
    EXPECT_EQ(ObjectTable::get(again.ids[2])->components().size(), 2u);
}

// The same through content: every number field of every part of a shot read from a template is the
// same in a copy made after a hundred earlier copies went as in the very first one.
void fieldsOf(const GameObject& o, std::vector<std::string>& out) {
    for (const auto& c : o.components()) {
        const ComponentTypeInfo* info = TypeRegistry::instance().find(c->typeId());
        if (!info) continue;
        for (const auto& f : info->fields) {
            if (f.type.list) continue;
            FieldValue v = f.get(*c);
            std::string text = o.name() + "." + info->name + "." + f.name + "=";
            if (auto* i = std::get_if<int>(&v.value)) text += std::to_string(*i);
            if (auto* x = std::get_if<float>(&v.value)) text += std::to_string(*x);
            if (auto* b = std::get_if<bool>(&v.value)) text += *b ? "true" : "false";
            out.push_back(text);
        }
    }
    for (const GameObject* child : o.children()) fieldsOf(*child, out);
}

std::vector<std::string> fieldsOf(const GameObject& root) {
    std::vector<std::string> out;
    fieldsOf(root, out);
    return out;
}

TEST(ReusedMemory, AContentTemplateComesBackAsItsFirstCopy) {
    registerGameTypes(PB_SOURCE_DIR "/content");
    resetGameStatics();
    GameHost host({PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>(""));
    World& world = host.world();
    ContentErrors errors;
    Prefab shot = host.templates().prefab("shots/bullet", errors);
    ASSERT_TRUE(shot) << (errors.empty() ? "" : errors.front().message);

    const size_t before = world.objectCount();
    GameObject* first = world.Instantiate(shot, {1, 2});
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> fresh = fieldsOf(*first);
    ASSERT_FALSE(fresh.empty());
    world.Destroy(first);
    world.step(1.0f / 60);
    for (int round = 0; round < 10; ++round) {
        std::vector<GameObject*> copies;
        for (int i = 0; i < 10; ++i) copies.push_back(world.Instantiate(shot, {float(i), 9}));
        world.step(1.0f / 60);
        for (GameObject* c : copies) world.Destroy(c);
        world.step(1.0f / 60);
    }
    ASSERT_EQ(world.objectCount(), before);
    GameObject* later = world.Instantiate(shot, {1, 2});
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(fieldsOf(*later), fresh);
    host.shutdown();
    resetGameStatics();
}

}  // namespace
}  // namespace pb
