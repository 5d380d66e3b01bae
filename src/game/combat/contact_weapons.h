#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/combat/hit_checks.h"

namespace pb {

// The player's strike areas: trigger areas on weapon objects that damage whatever enters them, once
// per entry. Each walks its own check list.
template <class Self, const auto& kChecks>
class ContactWeapon : public Behaviour {
public:
    int damage = 30;

    void OnTriggerEnter2D(Collider2D& other) override {
        runCheckList(kChecks, other.gameObject(), damage, static_cast<Self&>(*this).spray());
    }

    static void describe(TypeBuilder<Self>& t) { t.template field<int>("damage", &Self::damage); }

    // Most strike areas have no blood spray.
    GameObject* spray() const { return nullptr; }
};

inline constexpr HitStep kFiregunChecks[] = {
    {ReceiverKind::robotDamage},   {ReceiverKind::alienexp},    {ReceiverKind::enemydamage},
    {ReceiverKind::bossImpDamage}, {ReceiverKind::gassyDamage}, {ReceiverKind::SpawnPointDamage},
    {ReceiverKind::clownDamage},
};

// The clown spray pops on every contact, and leaves power packs alone.
inline constexpr HitStep kClowngunChecks[] = {
    {ReceiverKind::robotDamage}, {ReceiverKind::alienexp},      {std::nullopt, {"pop"}},
    {ReceiverKind::enemydamage}, {ReceiverKind::bossImpDamage}, {ReceiverKind::gassyDamage},
    {ReceiverKind::clownDamage},
};

// After a contact the saw's blood spray is left showing only if it is cutting a clown.
inline constexpr HitStep kChainSawChecks[] = {
    {ReceiverKind::robotDamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::enemydamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::bossImpDamage, {"si", "si"}},
    {ReceiverKind::gassyDamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::SpawnPointDamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::clownDamage, {"si"}, BloodRule::ShownOnHitHiddenOtherwise},
};

class firegun final : public ContactWeapon<firegun, kFiregunChecks> {};
class clowngun1 final : public ContactWeapon<clowngun1, kClowngunChecks> {};

class chainSaw final : public ContactWeapon<chainSaw, kChainSawChecks> {
public:
    Ref<GameObject> blood;

    void Start() override;
    GameObject* spray() const { return blood.get(); }

    static void describe(TypeBuilder<chainSaw>& t);
};

}  // namespace pb
