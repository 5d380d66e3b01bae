#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/nearest_tagged.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb {
namespace {

// How an object shows to physics: only the first is found by the broad-phase wherever it stands.
enum class Shape { Body, None, StaticCollider, OffsetCollider, ChildCollider };
constexpr Shape kShapes[] = {Shape::Body, Shape::None, Shape::StaticCollider, Shape::OffsetCollider,
                             Shape::ChildCollider};

// A level of tagged objects, with and without colliders, that can be reshaped the ways a frame
// reshapes it.
class Level {
public:
    explicit Level(uint32_t seed) : random_(seed) { enemy_ = world.tags().add("Enemy"); }

    GameObject& add(Vec2 position, std::string_view tag = "Enemy", Shape shape = Shape::Body) {
        // Built as content is, so the fields are in place when the shapes are made.
        world.beginConstruction();
        GameObject& o = world.CreateObject("object");
        o.setPosition(position);
        o.setTag(tag);
        // Triggers pass through each other, so objects may share a place and tie.
        auto addCollider = [](GameObject& on) -> Collider2D& {
            auto& c = on.AddComponent<Collider2D>();
            c.shape = ColliderShape::Circle;
            c.radius = 0.3f;
            c.isTrigger = true;
            return c;
        };
        switch (shape) {
            case Shape::Body:
                o.AddComponent<Rigidbody2D>();
                addCollider(o);
                break;
            case Shape::StaticCollider:
                addCollider(o);
                break;
            case Shape::OffsetCollider:
                o.AddComponent<Rigidbody2D>();
                addCollider(o).offset = {3, 0};
                break;
            case Shape::ChildCollider:
                o.AddComponent<Rigidbody2D>();
                addCollider(world.CreateObject("hitbox", &o));
                break;
            case Shape::None:
                break;
        }
        world.endConstruction();
        objects_.push_back(&o);
        return o;
    }
    GameObject& addAny(Vec2 position, std::string_view tag = "Enemy") {
        const int pick = roll(4) == 0 ? 1 + roll(4) : 0;  // mostly bodies, as enemies are
        return add(position, tag, kShapes[pick]);
    }

    // Whole-unit places over a small square, so that equal distances and shared places are common.
    Vec2 latticePoint(int spread) {
        std::uniform_int_distribution<int> pick(-spread, spread);
        return {float(pick(random_)), float(pick(random_))};
    }
    Vec2 anyPoint(float spread) {
        std::uniform_real_distribution<float> pick(-spread, spread);
        return {pick(random_), pick(random_)};
    }
    GameObject& anyObject() {
        std::uniform_int_distribution<size_t> pick(0, objects_.size() - 1);
        return *objects_[pick(random_)];
    }
    int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random_); }

    // One change of the kinds a frame makes; removals wait for the frame's end.
    void change(int spread) {
        GameObject& o = anyObject();
        switch (roll(6)) {
            case 0:
                addAny(latticePoint(spread));
                break;
            case 1:
                o.SetActive(!o.activeSelf());
                break;
            case 2:
                o.setTag(o.tag() == enemy_ ? "Clown" : "Enemy");
                break;
            case 3:
                world.Destroy(&o);
                break;
            case 4:
                addAny(latticePoint(spread), "Clown");
                break;
            default:
                o.setPosition(latticePoint(spread));
                break;
        }
    }

    // Some bodies drift, so the physics step moves them too.
    void push() {
        if (Rigidbody2D* body = anyObject().GetComponent<Rigidbody2D>()) body->setVelocity(anyPoint(3));
    }

    // Frees what was destroyed and forgets it.
    void endFrame() {
        std::vector<ObjectId> ids;
        for (GameObject* o : objects_) ids.push_back(o->id());
        world.step(1.0f / 60);
        objects_.clear();
        for (ObjectId id : ids)
            if (GameObject* o = ObjectTable::get(id)) objects_.push_back(o);
    }

    bool empty() const { return objects_.empty(); }
    TagId enemy() const { return enemy_; }

    CollisionLayers layers;
    World world;
    PhysicsWorld physics{world, layers};

private:
    std::mt19937 random_;
    TagId enemy_ = 0;
    std::vector<GameObject*> objects_;
};

std::string describe(const GameObject* o) {
    if (!o) return "none";
    return "(" + std::to_string(o->position().x) + ", " + std::to_string(o->position().y) + ") #" +
           std::to_string(o->serial());
}

struct LayoutCase {
    const char* name;
    int objects;
    int spread;     // of the lattice the objects stand on
    float queries;  // spread of the points searched from; beyond the objects' square for some
};

const LayoutCase kLayouts[] = {
    {"a crowd on few places", 60, 3, 5}, {"a sparse field", 40, 50, 80}, {"a large level", 800, 40, 60},
    {"a single object", 1, 10, 30},      {"a line", 50, 0, 10},
};

TEST(NearestTaggedTest, AnswersWhatTheScanInLookupOrderAnswersAsTheLevelChangesWithinAndAcrossFrames) {
    for (const LayoutCase& c : kLayouts) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Level level(seed);
            for (int i = 0; i < c.objects; ++i) {
                Vec2 p = level.latticePoint(c.spread);
                if (c.spread == 0) p.x = float(i % 7);  // all on one row
                level.addAny(p);
            }
            NearestTagged index(level.world);
            for (int frame = 0; frame < 6 && !level.empty(); ++frame) {
                for (int step = 0; step < 40; ++step) {
                    // Lattice points and half-points meet equal distances; others test the rest.
                    Vec2 from = step % 3 == 0   ? level.latticePoint(int(c.queries))
                                : step % 3 == 1 ? level.latticePoint(int(c.queries)) * 0.5f
                                                : level.anyPoint(c.queries);
                    const GameObject* expected = nearestTaggedByScan(level.world, level.enemy(), from);
                    const GameObject* found = index.nearest(level.enemy(), from);
                    ASSERT_EQ(found, expected) << "from (" << from.x << ", " << from.y << "): found "
                                               << describe(found) << ", the scan " << describe(expected);
                    if (step % 4 == 3 && !level.empty()) level.change(c.spread);
                }
                // Between frames things move, by code and by the physics step.
                for (int i = 0; i < 5 && !level.empty(); ++i) {
                    level.anyObject().setPosition(level.anyPoint(c.spread));
                    level.push();
                }
                level.endFrame();
            }
        }
    }
}

TEST(NearestTaggedTest, TheFirstInLookupOrderWinsATieEvenWhenItSitsInAFartherCell) {
    Level level(1);
    // Many objects spread the cells small; two stand at equal distance either side of the point.
    for (int i = 0; i < 200; ++i) level.add(level.anyPoint(100) + Vec2{300, 300});
    GameObject& second = level.add({-40, 0});
    GameObject& first = level.add({40, 0});
    const auto listed = level.world.tagged(level.enemy());
    const bool firstListedFirst =
        std::find(listed.begin(), listed.end(), &first) < std::find(listed.begin(), listed.end(), &second);
    NearestTagged index(level.world);
    EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), firstListedFirst ? &first : &second);
    EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), nearestTaggedByScan(level.world, level.enemy(), {0, 0}));
}

TEST(NearestTaggedTest, ALevelWithoutTheTagGivesNone) {
    Level level(1);
    NearestTagged index(level.world);
    EXPECT_EQ(index.nearest("Enemy", {0, 0}), nullptr);
    EXPECT_EQ(index.nearest("neverUsed", {0, 0}), nullptr);
    level.add({1, 1}, "Clown");
    EXPECT_EQ(index.nearest("Enemy", {0, 0}), nullptr);

    GameObject& last = level.add({2, 2});
    EXPECT_EQ(index.nearest("Enemy", {0, 0}), &last);
    last.SetActive(false);  // within the frame
    EXPECT_EQ(index.nearest("Enemy", {0, 0}), nullptr);
    last.SetActive(true);
    level.world.Destroy(&last);
    EXPECT_EQ(index.nearest("Enemy", {0, 0}), &last)
        << "a destroyed object stays listed until the frame ends";
    level.endFrame();
    EXPECT_EQ(index.nearest("Enemy", {0, 0}), nullptr);
}

TEST(NearestTaggedTest, PlacesWithoutAFiniteDistanceAreNeverNearest) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Level level(1);
    // Physics would refuse such places; only objects without a body can hold them.
    level.add({kNan, 0}, "Enemy", Shape::None);
    level.add({kInf, 0}, "Enemy", Shape::None);
    NearestTagged index(level.world);
    EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), nullptr);
    GameObject& real = level.add({5, 5});
    EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), &real);
    EXPECT_EQ(index.nearest(level.enemy(), {kNan, 0}), nullptr);
    EXPECT_EQ(nearestTaggedByScan(level.world, level.enemy(), {kNan, 0}), nullptr);
}

TEST(NearestTaggedTest, AMoveWithinAFrameShowsAtOnceWhateverTheShape) {
    for (Shape shape : kShapes) {
        SCOPED_TRACE(int(shape));
        Level level(1);
        GameObject& a = level.add({1, 0}, "Enemy", shape);
        GameObject& b = level.add({2, 0}, "Enemy", shape);
        NearestTagged index(level.world);
        EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), &a);
        a.setPosition({50, 0});
        EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), &b);
        GameObject& holder = level.world.CreateObject("holder");
        b.SetParent(&holder);
        holder.setPosition({-100, 0});  // carries b off to (-98, 0)
        EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), &a);
    }
}

TEST(NearestTaggedTest, OnlyAnObjectWhoseOwnBodyCarriesAShapeAtItsPlaceIsLeftToTheBroadPhase) {
    for (Shape shape : kShapes) {
        Level level(1);
        GameObject& o = level.add({1, 0}, "Enemy", shape);
        EXPECT_EQ(o.foundByBroadPhase(), shape == Shape::Body) << int(shape);
        EXPECT_EQ(level.world.taggedOutsideBroadPhase(level.enemy()).size(), shape == Shape::Body ? 0u : 1u);
    }
    Level level(1);
    GameObject& o = level.add({1, 0});
    o.GetComponent<Collider2D>()->offset = {0, 1};
    o.setLocalScale({2, 2});  // the shape is made again with its new offset at the next fixed step
    for (int frame = 0; frame < 3; ++frame) level.endFrame();
    EXPECT_FALSE(o.foundByBroadPhase());
    NearestTagged index(level.world);
    EXPECT_EQ(index.nearest(level.enemy(), {0, 0}), &o);
}

TEST(NearestTaggedTest, OneIndexIsSharedPerWorldForAsLongAsItIsHeld) {
    World world;
    auto first = NearestTagged::shared(world);
    auto second = NearestTagged::shared(world);
    EXPECT_EQ(first, second);
    EXPECT_EQ(world.service<NearestTagged>(), first.get());
    first.reset();
    EXPECT_EQ(world.service<NearestTagged>(), second.get());
    second.reset();
    EXPECT_EQ(world.service<NearestTagged>(), nullptr);
    EXPECT_NE(NearestTagged::shared(world), nullptr);
}

}  // namespace
}  // namespace pb
