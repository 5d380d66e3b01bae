/*
 * Lists the fields and the TakeDamage operation that the receivers with a health slider offer to
 * content. All of them share the SliderHealth trio: maxHealth is copied into currentHealth on the
 * first frame, so a currentHealth set in content does not last beyond it, and healthBar follows
 * the value from then on.
 */
#include "game/combat/slider_receivers.h"

#include "engine/core/registry.h"

namespace pb {

void clownDamage::describe(TypeBuilder<clownDamage>& t) {
    // The bar object is a field of its own beside healthBar; it is listed only here because no
    // other row in this family sets showsBarEveryFrame.
    t.field("maxHealth", &clownDamage::maxHealth)
        .field("currentHealth", &clownDamage::currentHealth)
        .field("healthBar", &clownDamage::healthBar)
        .field("deathEffect", &clownDamage::deathEffect)
        .field("bar", &clownDamage::bar)
        .field("score", &clownDamage::score)
        .operation("TakeDamage", &clownDamage::TakeDamage);
}

void robotDamage::describe(TypeBuilder<robotDamage>& t) {
    t.field("maxHealth", &robotDamage::maxHealth)
        .field("currentHealth", &robotDamage::currentHealth)
        .field("healthBar", &robotDamage::healthBar)
        .field("deathEffect", &robotDamage::deathEffect)
        .field("score", &robotDamage::score)
        .operation("TakeDamage", &robotDamage::TakeDamage);
}

void rollerDamage::describe(TypeBuilder<rollerDamage>& t) {
    // When the roller ends itself because no hostile is left, it goes through the same death, so
    // deathEffect and score matter then too.
    t.field("maxHealth", &rollerDamage::maxHealth)
        .field("currentHealth", &rollerDamage::currentHealth)
        .field("healthBar", &rollerDamage::healthBar)
        .field("deathEffect", &rollerDamage::deathEffect)
        .field("score", &rollerDamage::score)
        .operation("TakeDamage", &rollerDamage::TakeDamage);
}

void gassyDamage::describe(TypeBuilder<gassyDamage>& t) {
    t.field("maxHealth", &gassyDamage::maxHealth)
        .field("currentHealth", &gassyDamage::currentHealth)
        .field("healthBar", &gassyDamage::healthBar)
        .field("deathEffect", &gassyDamage::deathEffect)
        .field("score", &gassyDamage::score)
        .operation("TakeDamage", &gassyDamage::TakeDamage);
}

}  // namespace pb
