/*
 * Drives a slider from its owner's health: SetMaxHealth sets the range and fills it, SetHealth
 * moves the value and decides visibility, and without a slider neither does anything.
 */
#include "game/combat/enemy_healthbar.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace pb {

void enemyHealthbar::describe(TypeBuilder<enemyHealthbar>& t) {
    t.field("slider", &enemyHealthbar::slider)
        .operation("SetMaxHealth", &enemyHealthbar::SetMaxHealth)
        .operation("SetHealth", &enemyHealthbar::SetHealth);
}

void enemyHealthbar::SetMaxHealth(int health) {
    Slider* bar = slider.get();
    if (!bar) return;
    bar->setMaxValue(float(health));
    bar->setValue(float(health));
}

void enemyHealthbar::SetHealth(int health) {
    Slider* bar = slider.get();
    if (!bar) return;
    bar->setValue(float(health));
    // The comparison is strict: 99 shows the slider's object, while 100 or 250 hides it.
    bar->gameObject().SetActive(health < kShownBelow);
}

}  // namespace pb
