/*
 * Gives each enemy receiver kind a class of its own, so that a component lookup by type can tell
 * kinds apart while the behaviour stays in DamageReceiver. KindRules picks the kind's row at
 * compile time, and ReceiverType takes from it the starting health, the registered fields and
 * whether Update is idle. withReceiverClass goes the other way, from a kind held as a run-time
 * value to its class.
 */
#pragma once

#include "game/combat/damage_receiver.h"
#include "game/combat/receiver_rules.h"

namespace pb {

class TypeRegistry;

// The enemy damage receivers: one class per ReceiverKind, each with its row of kEnemyRules.
class robotDamage final : public ReceiverType<robotDamage, KindRules<ReceiverKind::robotDamage>> {};
class alienexp final : public ReceiverType<alienexp, KindRules<ReceiverKind::alienexp>> {};
class enemydamage final : public ReceiverType<enemydamage, KindRules<ReceiverKind::enemydamage>> {};
class bossImpDamage final : public ReceiverType<bossImpDamage, KindRules<ReceiverKind::bossImpDamage>> {};
// Unless a scene sets another health it starts at 600, so 20 hits of 30 bring it to exactly 0,
// which already kills it.
class SpawnPointDamage final
    : public ReceiverType<SpawnPointDamage, KindRules<ReceiverKind::SpawnPointDamage>> {};
class clownDamage final : public ReceiverType<clownDamage, KindRules<ReceiverKind::clownDamage>> {};
class gassyDamage final : public ReceiverType<gassyDamage, KindRules<ReceiverKind::gassyDamage>> {};
class speedDamage final : public ReceiverType<speedDamage, KindRules<ReceiverKind::speedDamage>> {};
class rollerDamage final : public ReceiverType<rollerDamage, KindRules<ReceiverKind::rollerDamage>> {};

// Calls `visit.template operator()<R>()` with the class of the kind.
template <class Visit>
void withReceiverClass(ReceiverKind kind, Visit&& visit) {
    // Each case returns the visitor's call from a void function, so the visitor must itself return
    // void. A value outside the enum matches no case and visits nothing.
    switch (kind) {
        case ReceiverKind::robotDamage:
            return visit.template operator()<robotDamage>();
        case ReceiverKind::alienexp:
            return visit.template operator()<alienexp>();
        case ReceiverKind::enemydamage:
            return visit.template operator()<enemydamage>();
        case ReceiverKind::bossImpDamage:
            return visit.template operator()<bossImpDamage>();
        case ReceiverKind::SpawnPointDamage:
            return visit.template operator()<SpawnPointDamage>();
        case ReceiverKind::clownDamage:
            return visit.template operator()<clownDamage>();
        case ReceiverKind::gassyDamage:
            return visit.template operator()<gassyDamage>();
        case ReceiverKind::speedDamage:
            return visit.template operator()<speedDamage>();
        case ReceiverKind::rollerDamage:
            return visit.template operator()<rollerDamage>();
    }
}

// Registers every enemy damage receiver under its class's name.
void registerEnemyReceivers(TypeRegistry& registry);

}  // namespace pb
