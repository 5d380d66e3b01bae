#pragma once

#include <array>

#include "game/combat/hit_checks.h"

namespace pb {

class GameObject;

// The receivers that make an entering object something an ally's attack switch or gun reacts to.
// Robots are left to the melee allies, which strike them too.
inline constexpr std::array kAllyFoeKinds{
    ReceiverKind::enemydamage,  ReceiverKind::bossImpDamage, ReceiverKind::SpawnPointDamage,
    ReceiverKind::clownDamage,  ReceiverKind::gassyDamage,   ReceiverKind::speedDamage,
    ReceiverKind::rollerDamage,
};

// How many of those kinds the object carries.
inline int foeKindsCarried(const GameObject& object) {
    int carried = 0;
    for (ReceiverKind kind : kAllyFoeKinds) carried += carriesReceiver(object, kind);
    return carried;
}

}  // namespace pb
