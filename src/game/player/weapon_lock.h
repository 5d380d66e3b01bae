#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Keeps a weapon selector from choosing its gun while the gun is locked: the shops show `lock` (a
// button over the selector that opens the in-level shop) until the gun is owned. Taps land on the
// lock anyway; this also stops the selector's key and the focus keys from picking the gun.
class weaponLock final : public Behaviour {
public:
    Ref<GameObject> lock;

    void Update() override;

    static void describe(TypeBuilder<weaponLock>& t);
};

}  // namespace pb
