#pragma once

#include "game/allies/ally_foes.h"
#include "game/enemies/attack_switch.h"

namespace pb {

// An ally's attack switches react to foes (ally_foes.h); the seeker's next frame writes the attack
// again when the first foe out has switched it off with others still inside.
inline bool isFoe(const GameObject& other) {
    return foeKindsCarried(other) > 0;
}

inline constexpr AttackSwitchRules kImpAttackRules{isFoe, "shoot"};
inline constexpr AttackSwitchRules kSpinyAttackRules{isFoe, "spinyAttack", true};

class myimpAttack final : public AttackSwitch<myimpAttack, kImpAttackRules> {};
class mySpinyAttackCheck final : public AttackSwitch<mySpinyAttackCheck, kSpinyAttackRules> {};

}  // namespace pb
