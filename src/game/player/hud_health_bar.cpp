/*
 * Mirrors health numbers onto a slider, then each frame copies the slider's own value into the
 * label, so the digits follow the slider and not the last argument.
 */
#include "game/player/hud_health_bar.h"

#include <cmath>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace pb {

void healthBar::describe(TypeBuilder<healthBar>& t) {
    t.field("slider", &healthBar::slider)
        .field("barText", &healthBar::barText)
        .operation("SetMaxHealth", &healthBar::SetMaxHealth)
        .operation("SetHealth", &healthBar::SetHealth);
}

void healthBar::SetMaxHealth(int health) {
    Slider* s = slider.get();
    if (!s) return;
    // The maximum goes first: going from 100 to 150, a value set earlier would be held at 100.
    s->setMaxValue(float(health));
    s->setValue(float(health));
}

void healthBar::SetHealth(int health) {
    if (Slider* s = slider.get()) s->setValue(float(health));
}

void healthBar::Update() {
    Slider* s = slider.get();
    Text* label = barText.get();
    if (s && label) label->setText(intText(int(std::lround(s->value))));
}

}  // namespace pb
