#pragma once

#include "game/combat/damage_receiver.h"

namespace pb {

// An ally dies with a sound, its effect for 3 seconds and a shake, and pays nothing. It dies when
// its health runs out, or on the first frame that finds no enemy, boss or power pack left, so no
// ally outlives a cleared level.
inline constexpr ReceiverRules kAllyDeathRules{
    .deathSounds = {"impact"}, .effectLifetime = 3, .paysReward = false, .diesWhenNoHostileLeft = true};
inline constexpr ReceiverRules kAllySliderDeathRules = [] {
    ReceiverRules rules = kAllyDeathRules;
    rules.slider = true;
    return rules;
}();

// The receiver enemies' hit sources look for.
class aidDamage2 final : public ReceiverType<aidDamage2, RulesFrom<kAllyDeathRules>> {};

// The same with a health slider. No enemy hit source looks for it, so an ally carrying only this
// leaves only when the level is cleared.
class aidDamage final : public ReceiverType<aidDamage, RulesFrom<kAllySliderDeathRules>> {};

}  // namespace pb
