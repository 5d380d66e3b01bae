#pragma once

#include <array>

#include "game/combat/hit_checks.h"

namespace pb {

class GameObject;

// The receivers that make an entering object something an ally's attack switch or gun reacts to.
// Robots are left to the melee allies, which strike them too.
inline constexpr std::array kAllyFoeKinds{
    kindOf<enemydamage>, kindOf<bossImpDamage>, kindOf<SpawnPointDamage>, kindOf<clownDamage>,
    kindOf<gassyDamage>, kindOf<speedDamage>,   kindOf<rollerDamage>,
};

// How many of those kinds the object carries.
inline int foeKindsCarried(const GameObject& object) {
    int carried = 0;
    for (ReceiverKind kind : kAllyFoeKinds) carried += carriesReceiver(object, kind);
    return carried;
}

}  // namespace pb
