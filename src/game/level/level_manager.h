#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Watches a level for the moment it is cleared: once no object carrying a level-holding tag (every
// hostile tag but the boss imp's) is left, it shows the level-won panel and unlocks the next level.
// Nothing latches: the check and its effects repeat on every frame the level stays cleared.
class levelManager final : public Behaviour {
public:
    Ref<GameObject> levelwonpanel;

    void Start() override;
    void Update() override;
    void Pass();

    static void describe(TypeBuilder<levelManager>& t);
};

}  // namespace pb
