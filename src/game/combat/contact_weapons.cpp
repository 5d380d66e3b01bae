#include "game/combat/contact_weapons.h"

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/combat/hit_checks.h"

namespace pb {

namespace {
constexpr HitStep kFiregunChecks[] = {
    {kindOf<robotDamage>}, {kindOf<alienexp>},         {kindOf<enemydamage>}, {kindOf<bossImpDamage>},
    {kindOf<gassyDamage>}, {kindOf<SpawnPointDamage>}, {kindOf<clownDamage>},
};

constexpr HitStep kClowngunChecks[] = {
    {kindOf<robotDamage>},   {kindOf<alienexp>},    {std::nullopt, {"pop"}}, {kindOf<enemydamage>},
    {kindOf<bossImpDamage>}, {kindOf<gassyDamage>}, {kindOf<clownDamage>},
};

constexpr HitStep kChainSawChecks[] = {
    {kindOf<robotDamage>, {"si"}, BloodRule::ShownOnHit},
    {kindOf<enemydamage>, {"si"}, BloodRule::ShownOnHit},
    {kindOf<bossImpDamage>, {"si", "si"}},
    {kindOf<gassyDamage>, {"si"}, BloodRule::ShownOnHit},
    {kindOf<SpawnPointDamage>, {"si"}, BloodRule::ShownOnHit},
    {kindOf<clownDamage>, {"si"}, BloodRule::ShownOnHitHiddenOtherwise},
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
