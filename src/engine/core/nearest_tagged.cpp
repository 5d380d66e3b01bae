#include "engine/core/nearest_tagged.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/broad_phase.h"

namespace pb {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Half the side of the first box searched: a few enemies' widths, where an ally's target mostly is.
constexpr float kFirstReach = 2;
// A box grown past this holds the whole level many times over.
constexpr float kLastReach = 1e30f;

bool finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The nearest member seen so far, under the scan's rule.
class Nearest final : public BroadPhase::Visitor {
public:
    Nearest(TagId tag, Vec2 point) : tag_(tag), point_(point) {}

    void consider(GameObject& o) {
        const float d = pb::distance(point_, o.position());
        if (d < distance_ || (d == distance_ && object_ && o.tagSlot() < object_->tagSlot())) {
            object_ = &o;
            distance_ = d;
        }
    }
    void found(GameObject& o) override {
        if (o.activeInHierarchy() && o.tag() == tag_) consider(o);
    }

    GameObject* object() const { return object_; }
    float distance() const { return distance_; }

private:
    TagId tag_;
    Vec2 point_;
    GameObject* object_ = nullptr;
    float distance_ = kInfinity;
};
}  // namespace

GameObject* nearestTaggedByScan(const World& world, TagId tag, Vec2 point) {
    GameObject* best = nullptr;
    float bestDistance = kInfinity;
    for (GameObject* o : world.tagged(tag)) {
        const float d = distance(point, o->position());
        if (d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

std::shared_ptr<NearestTagged> NearestTagged::shared(World& world) {
    if (NearestTagged* existing = world.service<NearestTagged>()) return existing->shared_from_this();
    auto made = std::make_shared<NearestTagged>(world);
    world.provide<NearestTagged>(made.get());
    return made;
}

NearestTagged::NearestTagged(World& world) : world_(world) {}

NearestTagged::~NearestTagged() {
    if (world_.service<NearestTagged>() == this) world_.provide<NearestTagged>(nullptr);
}

GameObject* NearestTagged::nearest(std::string_view tag, Vec2 point) {
    auto id = world_.tags().find(tag);
    return id ? nearest(*id, point) : nullptr;
}

GameObject* NearestTagged::nearest(TagId tag, Vec2 point) {
    const auto members = world_.tagged(tag);
    const auto outside = world_.taggedOutsideBroadPhase(tag);
    if (members.empty() || !finite(point)) return nullptr;
    Nearest best(tag, point);
    for (GameObject* o : outside) best.consider(*o);
    if (outside.size() == members.size()) return best.object();
    BroadPhase* broadPhase = world_.service<BroadPhase>();
    if (!broadPhase) return nearestTaggedByScan(world_, tag, point);

    // The box's edges are widened by more than the rounding of point ± reach, so that whatever lies
    // within `reach` along both axes is surely inside it: nothing outside can then be as near as an
    // answer no farther than `reach`.
    const float pointSlack = std::max(std::abs(point.x), std::abs(point.y)) * 1e-6f;
    float reach = std::min(kFirstReach, best.distance());
    while (reach < kLastReach) {
        const float edge = reach * (1 + 1e-5f) + pointSlack;
        broadPhase->query(point - Vec2{edge, edge}, point + Vec2{edge, edge}, best);
        if (best.object() && best.distance() <= reach) return best.object();
        // The nearest found so far bounds the answer: one box of its distance settles it.
        reach = best.object() ? best.distance() : reach * 4;
    }
    return nearestTaggedByScan(world_, tag, point);
}

}  // namespace pb
