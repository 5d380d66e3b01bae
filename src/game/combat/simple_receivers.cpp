/*
 * Lists, for the receivers that keep one health number, the fields and the TakeDamage operation
 * they offer to content. The lists differ where the rules rows ask for different fields.
 */
#include "game/combat/simple_receivers.h"

#include "engine/core/registry.h"

namespace pb {

void enemydamage::describe(TypeBuilder<enemydamage>& t) {
    // This row leaves effectLifetime empty, so runDeathOf takes the effect's seconds from time;
    // the other rows here fix a lifetime and need no such field.
    t.field("health", &enemydamage::health)
        .field("deathEffect", &enemydamage::deathEffect)
        .field("time", &enemydamage::time)
        .field("score", &enemydamage::score)
        .operation("TakeDamage", &enemydamage::TakeDamage);
}

void speedDamage::describe(TypeBuilder<speedDamage>& t) {
    t.field("health", &speedDamage::health)
        .field("deathEffect", &speedDamage::deathEffect)
        .field("score", &speedDamage::score)
        .operation("TakeDamage", &speedDamage::TakeDamage);
}

void alienexp::describe(TypeBuilder<alienexp>& t) {
    // There is no score here because the row has paysReward off: runDeathOf then reads none and
    // passes 0.
    t.field("health", &alienexp::health)
        .field("deathEffect", &alienexp::deathEffect)
        .operation("TakeDamage", &alienexp::TakeDamage);
}

void bossImpDamage::describe(TypeBuilder<bossImpDamage>& t) {
    t.field("health", &bossImpDamage::health)
        .field("deathEffect", &bossImpDamage::deathEffect)
        .field("score", &bossImpDamage::score)
        .operation("TakeDamage", &bossImpDamage::TakeDamage);
}

void SpawnPointDamage::describe(TypeBuilder<SpawnPointDamage>& t) {
    t.field("health", &SpawnPointDamage::health)
        .field("deathEffect", &SpawnPointDamage::deathEffect)
        .field("score", &SpawnPointDamage::score)
        .operation("TakeDamage", &SpawnPointDamage::TakeDamage);
}

}  // namespace pb
