#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The boss imp walks at the player until it first stands strictly inside `stoppingDistance`, then
// plants itself for good: it drops its own speed to 0 and nothing gives it back.
class Bossimp final : public Behaviour {
public:
    float speed = 0;
    float stoppingDistance = 0;
    Ref<GameObject> player;  // the player, found on the first frame

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<Bossimp>& t);

private:
    float retreatDistance = 0;  // the imp never retreats
};

}  // namespace pb
