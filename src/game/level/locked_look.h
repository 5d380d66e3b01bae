#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Says that the button on its object is locked while it cannot be pressed: `lock` (a padlock and
// "Locked") is shown then and `unlocked` (what the open button says instead) is hidden.
class lockedLook final : public Behaviour {
public:
    Ref<GameObject> lock;
    Ref<GameObject> unlocked;

    void Update() override;

    static void describe(TypeBuilder<lockedLook>& t);
};

}  // namespace pb
