#pragma once

#include <span>

#include "engine/core/component.h"
#include "game/combat/hit_checks.h"

namespace pb {

template <class T>
class TypeBuilder;
class Collider2D;

// One step of a melee ally's check list: the receiver struck with its sounds, and whether striking
// it also shakes the camera.
struct StrikeStep {
    HitStep hit;
    bool shakes = false;
};

// What sets one melee ally apart: its damage and its check list. Power packs are in no list.
struct StrikeRules {
    int damage;
    std::span<const StrikeStep> steps;
};

// Strikes whatever enters its area at once, for `damage`, through every receiver of its list the
// object carries; one that stays inside is struck again only after leaving and coming back.
template <class Self, const StrikeRules& kRules>
class AllyStrike : public Behaviour {
public:
    int damage = kRules.damage;

    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<Self>& t);
};

inline constexpr StrikeStep kMyClubSteps[] = {
    {{ReceiverKind::robotDamage, {"metal"}}}, {{ReceiverKind::enemydamage, {"hit"}}},
    {{ReceiverKind::bossImpDamage, {"hit"}}}, {{ReceiverKind::clownDamage, {"hit"}}},
    {{ReceiverKind::gassyDamage, {"hit"}}},   {{ReceiverKind::speedDamage, {"hit"}}},
    {{ReceiverKind::rollerDamage, {"hit"}}},
};
// Robots only clang; the flesh-and-blood kinds burst with a shake.
inline constexpr StrikeStep kMyHammerSteps[] = {
    {{ReceiverKind::robotDamage, {"metal"}}},
    {{ReceiverKind::enemydamage, {"hit", "explosion"}}, true},
    {{ReceiverKind::bossImpDamage, {"hit", "explosion"}}, true},
    {{ReceiverKind::clownDamage, {"hit", "explosion"}}, true},
    {{ReceiverKind::gassyDamage, {"hit", "explosion"}}, true},
    {{ReceiverKind::speedDamage, {"hit", "explosion"}}, true},
    {{ReceiverKind::rollerDamage, {"hit", "explosion"}}, true},
};
// The wizard's spell passes speed and roller enemies by, silently.
inline constexpr StrikeStep kWizardSteps[] = {
    {{ReceiverKind::robotDamage}}, {{ReceiverKind::enemydamage}}, {{ReceiverKind::bossImpDamage}},
    {{ReceiverKind::gassyDamage}}, {{ReceiverKind::clownDamage}},
};

inline constexpr StrikeRules kMyClubRules{5, kMyClubSteps};
inline constexpr StrikeRules kMyHammerRules{5, kMyHammerSteps};
inline constexpr StrikeRules kWizardAttackRules{30, kWizardSteps};

class myClub final : public AllyStrike<myClub, kMyClubRules> {};
class myhammer final : public AllyStrike<myhammer, kMyHammerRules> {};
class wizardAttack final : public AllyStrike<wizardAttack, kWizardAttackRules> {};

}  // namespace pb
