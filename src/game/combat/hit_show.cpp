/*
 * Draws the feedback for one hit, which TakeDamage asks for before it lowers the health, so a
 * fatal hit is shown too.
 */
#include "game/combat/hit_show.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/floating_numbers.h"
#include "game/shared/player_options.h"

namespace pb {

namespace {
constexpr float kFlashSeconds = 0.1f;
}  // namespace

void showHit(const Behaviour& receiver, int damage) {
    // Zero or negative damage shows nothing, though TakeDamage still applies it to the health.
    if (damage <= 0) return;
    const GameObject& struck = receiver.gameObject();
    const World& world = struck.world();
    const SettingsStore* store = world.service<SettingsStore>();
    const player_options::Options options = player_options::read(store);
    if (!options.reduceFlashes)
        if (auto* sprite = struck.GetComponent<SpriteRenderer>()) sprite->glint(kFlashSeconds);
    // Passes the full damage of the hit: 30 against 10 remaining health still gives 30.
    if (options.damageNumbers)
        if (auto* numbers = world.service<FloatingNumbers>()) numbers->add(struck.position(), damage);
}

}  // namespace pb
