/*
 * Registers the fields of both ally damage receivers and runs the slider variant's health, which
 * the slider is told of at the start and after each hit.
 */
#include "game/allies/ally_health.h"

#include "engine/core/registry.h"

namespace pb {

void aidDamage2::describe(TypeBuilder<aidDamage2>& t) {
    t.field("health", &aidDamage2::health)
        .field("deathEffect", &aidDamage2::deathEffect)
        .operation("TakeDamage", &aidDamage2::TakeDamage);
}

void aidDamage::describe(TypeBuilder<aidDamage>& t) {
    t.field("maxHealth", &aidDamage::maxHealth)
        .field("currentHealth", &aidDamage::currentHealth)
        .field("healthBar", &aidDamage::healthBar)
        .field("deathEffect", &aidDamage::deathEffect)
        .operation("TakeDamage", &aidDamage::TakeDamage);
}

void aidDamage::Start() {
    // Overwrites any currentHealth set before Start.
    currentHealth = maxHealth;
    if (enemyHealthbar* bar = healthBar.get()) bar->SetMaxHealth(maxHealth);
}

// The result is not clamped: 5 damage on 3 health returns -2, which TakeDamage's zero-or-below
// test still takes as death.
int aidDamage::lowerHealth(int damage) {
    currentHealth -= damage;
    // The fatal hit moves the slider too.
    if (enemyHealthbar* bar = healthBar.get()) bar->SetHealth(currentHealth);
    return currentHealth;
}

}  // namespace pb
