#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

// Turns an enemy's gun to the player's side, the way the followers turn their bodies.
class gunFace final : public Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> targetPlayer;
};

}  // namespace pb
