#include "game/combat/contact_weapons.h"

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/combat/hit_checks.h"

namespace pb {

namespace {
constexpr HitStep kFiregunChecks[] = {
    {ReceiverKind::robotDamage},   {ReceiverKind::alienexp},    {ReceiverKind::enemydamage},
    {ReceiverKind::bossImpDamage}, {ReceiverKind::gassyDamage}, {ReceiverKind::SpawnPointDamage},
    {ReceiverKind::clownDamage},
};

constexpr HitStep kClowngunChecks[] = {
    {ReceiverKind::robotDamage}, {ReceiverKind::alienexp},      {std::nullopt, {"pop"}},
    {ReceiverKind::enemydamage}, {ReceiverKind::bossImpDamage}, {ReceiverKind::gassyDamage},
    {ReceiverKind::clownDamage},
};

constexpr HitStep kChainSawChecks[] = {
    {ReceiverKind::robotDamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::enemydamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::bossImpDamage, {"si", "si"}},
    {ReceiverKind::gassyDamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::SpawnPointDamage, {"si"}, BloodRule::ShownOnHit},
    {ReceiverKind::clownDamage, {"si"}, BloodRule::ShownOnHitHiddenOtherwise},
};
}  // namespace

void firegun::describe(TypeBuilder<firegun>& t) {
    t.field("damage", &firegun::damage);
}

void firegun::OnTriggerEnter2D(Collider2D& other) {
    runCheckList(kFiregunChecks, other.gameObject(), damage);
}

void clowngun1::describe(TypeBuilder<clowngun1>& t) {
    t.field("damage", &clowngun1::damage);
}

void clowngun1::OnTriggerEnter2D(Collider2D& other) {
    runCheckList(kClowngunChecks, other.gameObject(), damage);
}

void chainSaw::describe(TypeBuilder<chainSaw>& t) {
    t.field("damage", &chainSaw::damage).field("blood", &chainSaw::blood);
}

void chainSaw::Start() {
    if (GameObject* spray = blood.get()) spray->SetActive(false);
}

void chainSaw::OnTriggerEnter2D(Collider2D& other) {
    runCheckList(kChainSawChecks, other.gameObject(), damage, blood.get());
}

}  // namespace pb
