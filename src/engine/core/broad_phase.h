#pragma once

#include "engine/core/math.h"

namespace pb {

class GameObject;

// A world's index of where its shapes are, offered as a world service by physics.
class BroadPhase {
public:
    class Visitor {
    public:
        virtual void found(GameObject& object) = 0;

    protected:
        ~Visitor() = default;
    };

    // Tells `visitor` of the object of every shape whose bounds may meet the box from `low` to
    // `high`, some perhaps more than once. Every active object that is foundByBroadPhase and stands
    // inside the box, edges included, is among them.
    virtual void query(Vec2 low, Vec2 high, Visitor& visitor) = 0;

protected:
    ~BroadPhase() = default;
};

}  // namespace pb
