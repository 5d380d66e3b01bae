/*
 * Keeps the health count and pushes each change to the HUD display. Hits pass through the dead and
 * grace checks before they count, while healing skips both. The panel is state as well as display:
 * hidden at the start and shown by the fatal hit, it blocks hits for as long as it is active.
 */
#include "game/player/bar.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/hud_health_bar.h"

namespace pb {

void bar::describe(TypeBuilder<bar>& t) {
    t.field("maxHealth", &bar::maxHealth)
        .field("currentHealth", &bar::currentHealth)
        .field("anim2", &bar::anim2)
        .field("levellostpanel", &bar::levellostpanel)
        .field("healthbra", &bar::healthbra)
        .operation("TakeDamage", &bar::TakeDamage)
        .operation("regenerate", &bar::regenerate);
}

void bar::Start() {
    currentHealth = maxHealth;
    if (healthBar* display = healthbra.get()) display->SetMaxHealth(maxHealth);
    if (GameObject* panel = levellostpanel.get()) panel->SetActive(false);
}

void bar::Update() {
    if (currentHealth >= maxHealth) currentHealth = maxHealth;
}

bool bar::dead() const {
    if (currentHealth <= 0) return true;
    const GameObject* panel = levellostpanel.get();
    // Health restored by a revive does not end this state until the panel is also closed.
    return panel && panel->activeSelf();
}

void bar::TakeDamage(int damage) {
    // A fallen player waits on the level-lost panel: enemies that keep striking must not drive the
    // health below zero, or a revive would add its amount to a deep debt and leave the player dead.
    if (dead() || inGrace()) return;
    // A hit of 20 on 8 health leaves 0, not -12.
    currentHealth = std::max(0, currentHealth - damage);
    if (healthBar* display = healthbra.get()) display->SetHealth(currentHealth);
    if (currentHealth > 0) return;
    if (Animator* a = anim2.get()) a->SetTrigger("isDead");
    if (GameObject* panel = levellostpanel.get()) panel->SetActive(true);
}

void bar::grace(float seconds) {
    // Taking the later end means a short grace never cuts a longer one still running.
    graceUntil_ = std::max(graceUntil_, world().time().time + double(seconds));
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->blink(seconds);
}

bool bar::inGrace() const {
    return world().time().time < graceUntil_;
}

void bar::regenerate(int reg) {
    currentHealth += reg;
    // The display gets the sum before Update caps it: 95 plus 10 is sent as 105.
    if (healthBar* display = healthbra.get()) display->SetHealth(currentHealth);
}

}  // namespace pb
