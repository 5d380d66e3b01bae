#pragma once

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb::test {

// Drifts about on seeded random pushes: fixture scenes use it to have state that a seed changes.
class TestWanderer : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<Rigidbody2D>();
        if (body && world().random().Range(0, 4) == 0)
            body->AddImpulse({world().random().Range(-1.0f, 1.0f), world().random().Range(-1.0f, 1.0f)});
    }
};

}  // namespace pb::test
