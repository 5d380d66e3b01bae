#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"

namespace pb {

// The nearest active object with a tag, the plain way: every object World::tagged lists, in that
// order, the first of equal distances winning. Null when there is none. NearestTagged must agree
// with this exactly.
GameObject* nearestTaggedByScan(const World& world, TagId tag, Vec2 point);

// Answers "which active object with this tag is nearest to a point" at a cost that follows what is
// near the point rather than how many objects carry the tag. It asks the world's BroadPhase, which
// physics keeps up to date as bodies move, for boxes around the point that grow until the nearest
// found in one is nearer than its edge; the members the broad-phase may miss (no collider of their
// own at their place) are measured one by one. Every answer is the one nearestTaggedByScan gives at
// that moment, ties included.
class NearestTagged final : public std::enable_shared_from_this<NearestTagged> {
public:
    // The world's shared index: made and offered as the world's service at the first call, it lasts
    // while anyone holds it.
    static std::shared_ptr<NearestTagged> shared(World& world);

    explicit NearestTagged(World& world);
    ~NearestTagged();
    NearestTagged(const NearestTagged&) = delete;
    NearestTagged& operator=(const NearestTagged&) = delete;

    GameObject* nearest(TagId tag, Vec2 point);
    // A tag no object ever carried has no members.
    GameObject* nearest(std::string_view tag, Vec2 point);

private:
    World& world_;
};

}  // namespace pb
