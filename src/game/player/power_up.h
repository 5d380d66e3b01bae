#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace pb {

template <class T>
class TypeBuilder;

// A healing pickup: heals whatever enters it that carries the player's health, then goes.
class powerUp : public Behaviour {
public:
    Prefab pickupEffect;
    int regenerationAmmount = 10;

    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<powerUp>& t);

private:
    // The pickup stays until the end of the frame: a second contact in that frame (another collider
    // of the player's) must not heal again.
    bool taken_ = false;
};

}  // namespace pb
