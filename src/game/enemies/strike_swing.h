#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Raises and lowers an enemy's strike area as its attack animation swings. A strike hurts only as
// something comes into it, so a club held out all the time would strike a foe standing still once;
// lowered between swings, it strikes again on every swing.
class strikeSwing final : public Behaviour {
public:
    Ref<GameObject> strike;

    void Raise();
    void Lower();

    static void describe(TypeBuilder<strikeSwing>& t);
};

}  // namespace pb
