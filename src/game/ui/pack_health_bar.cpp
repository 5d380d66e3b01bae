/*
 * Copies a receiver's health to a slider, whose maximum is fixed once in Start.
 */
#include "game/ui/pack_health_bar.h"

#include "engine/core/registry.h"
#include "engine/ui/slider.h"
#include "game/combat/enemy_receivers.h"

namespace pb {

void PackHealthBar::describe(TypeBuilder<PackHealthBar>& t) {
    t.field("pack", &PackHealthBar::pack).field("slider", &PackHealthBar::slider);
}

void PackHealthBar::Start() {
    SpawnPointDamage* receiver = pack.get();
    Slider* bar = slider.get();
    if (!receiver || !bar) return;
    bar->setMaxValue(float(receiver->health));
    bar->setValue(float(receiver->health));
}

// Runs after the frame's Update calls, so damage dealt in them shows in the same frame. A missing
// pack leaves the last value standing.
void PackHealthBar::LateUpdate() {
    if (SpawnPointDamage* receiver = pack.get())
        if (Slider* bar = slider.get()) bar->setValue(float(receiver->health));
}

}  // namespace pb
