#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Keeps a weapon selector's key from choosing its gun while the gun is locked: the shops show
// `lock` (a button over the selector that opens the in-level shop, with the same key) until the gun
// is owned. Taps land on the lock anyway. The selector keeps its own bright look under the lock,
// which a selector that is not interactable would lose.
class weaponLock final : public Behaviour {
public:
    Ref<GameObject> lock;

    // From creation on, so that no key press of the level's first frame gets past a lock.
    void Awake() override;
    void Update() override;

    static void describe(TypeBuilder<weaponLock>& t);

private:
    void follow();

    std::string key_;  // the selector's key, held here while the lock is shown
};

}  // namespace pb
