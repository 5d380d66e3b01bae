#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Frames a weapon selector while its weapon is the one in hand. The weapon in hand is whichever the
// switching shows, so the frame follows every way of choosing: a tap, a key, the pad.
class weaponMark final : public Behaviour {
public:
    Ref<GameObject> weapon;

    void Update() override;

    static void describe(TypeBuilder<weaponMark>& t);
};

}  // namespace pb
