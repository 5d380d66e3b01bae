/*
 * Checks when a transform listener is told of a write and with which change flags. A parent and
 * its child each get a log that stores the flags of every call, so a test can tell silence from a
 * call and see what a write to the parent passes down. Writing a value already held must stay
 * silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace pb {
namespace {

class ChangeLog final : public TransformListener {
public:
    std::vector<unsigned> seen;
    void transformSetByCode(unsigned changes) override { seen.push_back(changes); }
};

struct TransformWrites : ::testing::Test {
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    ChangeLog parentLog, childLog;

    // The listeners are attached last, so these first writes are not in the logs.
    void SetUp() override {
        parent.setLocalPosition({1, 2});
        parent.setLocalRotation(30);
        parent.setLocalScale({-1, 1});
        child.setLocalPosition({3, 0});
        parent.setTransformListener(&parentLog);
        child.setTransformListener(&childLog);
    }
};

TEST_F(TransformWrites, WritingTheHeldValuesTellsNobody) {
    parent.setLocalPosition(parent.localPosition());
    parent.setLocalRotation(parent.localRotation());
    parent.setLocalScale(parent.localScale());
    child.setLocalPosition(child.localPosition());
    child.setLocalScale({1, 1});
    // Without a parent the world position is the local one, so a round trip writes the same values.
    parent.setPosition(parent.position());
    EXPECT_TRUE(parentLog.seen.empty());
    EXPECT_TRUE(childLog.seen.empty());
}

TEST_F(TransformWrites, RealChangesSayWhatChangedDownTheHierarchy) {
    struct Case {
        void (*write)(GameObject&);
        unsigned own, child;
    };
    // The cases run in turn on one parent, so each must write something it does not hold yet: the
    // rotation goes from 30 to 90, the scale from -1 to 1 in x.
    const Case cases[] = {
        {[](GameObject& o) {
             o.setLocalPosition({5, 5});
         },
         kPoseChanged, kPoseChanged},
        {[](GameObject& o) { o.setLocalRotation(90); }, kPoseChanged, kPoseChanged},
        // A flip moves and scales the children, but leaves the object where it was.
        {[](GameObject& o) {
             o.setLocalScale({1, 1});
         },
         kScaleChanged, kPoseChanged | kScaleChanged},
    };
    for (const Case& c : cases) {
        parentLog.seen.clear();
        childLog.seen.clear();
        c.write(parent);
        // Comparing with a one-element list also proves that one write makes one call.
        EXPECT_EQ(parentLog.seen, std::vector<unsigned>{c.own});
        EXPECT_EQ(childLog.seen, std::vector<unsigned>{c.child});
    }
}

}  // namespace
}  // namespace pb
