#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/revision.h"

namespace pb {

template <class T>
class TypeBuilder;

// The player's optional aim assist: while the setting is on, the guns' fire points turn towards the
// nearest enemy within a cone in front of the player, so a shot meets a target a little off the row.
// With the setting off (the default) the fire points keep the aim the guns were built with.
class aimAssist final : public Behaviour {
public:
    std::vector<Ref<GameObject>> firePoints;
    float coneDegrees = 30;  // either side of straight ahead
    float range = 12;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<aimAssist>& t);

private:
    // The signed turn, in degrees, from straight ahead to the nearest enemy in the cone; 0 when none.
    float turnTowardsTarget() const;

    std::vector<float> restRotations_;  // each fire point's own local rotation
    RevisionWatch options_;
    bool on_ = false;
};

}  // namespace pb
