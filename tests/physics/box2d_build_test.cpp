// The Box2D the game is built with: Debian's source with the patches of cmake/box2d-patches.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

namespace pb::test {
namespace {

b2Body* addCircle(b2World& world, b2Vec2 at, b2BodyType type = b2_dynamicBody) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1);
    return body;
}

// The step times every island with the system clock for a profile the engine never reads; the
// build leaves the clock out unless PB_BOX2D_PROFILE_CLOCK asks for it. A step of a heap of bodies
// takes long enough for a clock that is read to show.
TEST(Box2DBuild, TheStepReadsTheClockOnlyWhenTheBuildAsks) {
    b2World heap({0, 0});
    for (int i = 0; i < 300; ++i) addCircle(heap, {float(i % 15) * 0.1f, float(i / 15) * 0.1f});
    heap.Step(1.0f / 60, 8, 3);
    const b2Profile profile = heap.GetProfile();
#if PB_BOX2D_PROFILE_CLOCK
    EXPECT_GT(profile.step, 0);
    EXPECT_GE(profile.step, profile.solve);
#else
    EXPECT_EQ(profile.step, 0);
    EXPECT_EQ(profile.collide, 0);
    EXPECT_EQ(profile.solve, 0);
    EXPECT_EQ(profile.broadphase, 0);
#endif
}

// Counts what the world's contact filter is asked, and lets everything collide.
struct CountingFilter final : b2ContactFilter {
    int asked = 0;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        ++asked;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

// The broad-phase offers a pair again each time one of its proxies moves out of its box; the
// filter is asked before the body's contact list is walked for the contact the pair already has,
// so that the pairs a crowd's layers reject cost no walk. The same contacts come of it.
TEST(Box2DBuild, ThePairFilterGoesBeforeTheWalkForAnExistingContact) {
    b2World world({0, 0});
    CountingFilter filter;
    world.SetContactFilter(&filter);
    b2Body* still = addCircle(world, {0, 0}, b2_staticBody);
    b2Body* mover = addCircle(world, {0.8f, 0});
    world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(world.GetContactCount(), 1);
    const int first = filter.asked;
    EXPECT_GE(first, 1);

    // Past its fat box, still touching: the pair is a candidate again and keeps its one contact.
    mover->SetTransform({0.3f, 0.6f}, 0);
    mover->SetLinearVelocity({0, 0});
    world.Step(1.0f / 60, 8, 3);
    EXPECT_EQ(world.GetContactCount(), 1);
    const b2Contact* kept = world.GetContactList();
    EXPECT_TRUE(kept->GetFixtureA()->GetBody() == still || kept->GetFixtureB()->GetBody() == still);
    EXPECT_GT(filter.asked, first) << "the filter was skipped for a pair that had a contact";
}

}  // namespace
}  // namespace pb::test
