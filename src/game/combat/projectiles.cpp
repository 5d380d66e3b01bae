/*
 * Resolves one contact of a player's shot: damage through the check list, then a hit effect, then
 * removal if the shot stops. The two public functions differ only in that last step and match
 * ProjectileStrike, so projectile classes can take them as template arguments.
 */
#include "game/combat/projectiles.h"

#include "engine/core/world.h"
#include "game/combat/hit_checks.h"

namespace pb {

namespace {
constexpr float kHitEffectLifetime = 0.5f;

// Every receiver kind in the table's order; the metal ones clang.
constexpr auto kProjectileChecks = [] {
    std::array<HitStep, kReceiverKindCount> steps{};
    // The index doubles as the kind, which is why the metal kinds can be used as indexes below.
    for (size_t i = 0; i < steps.size(); ++i) steps[i].receiver = ReceiverKind(i);
    for (ReceiverKind metal : {ReceiverKind::robotDamage, ReceiverKind::alienexp})
        steps[size_t(metal)].sounds = {"metal"};
    return steps;
}();

bool strike(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect, bool stops) {
    runCheckList(kProjectileChecks, struck, damage);
    World& world = projectile.world();
    GameObject& self = projectile.gameObject();
    // Placed where the projectile is, even when the struck object carries no receiver.
    if (GameObject* effect = world.Instantiate(hitEffect, self.position(), 0.0f))
        world.Destroy(effect, kHitEffectLifetime);
    if (stops) world.Destroy(&self);
    // Projectile::OnTriggerEnter2D marks the shot as ended on true, so later touches in the same
    // frame are ignored.
    return stops;
}
}  // namespace

bool strikeAndStop(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect) {
    return strike(projectile, struck, damage, hitEffect, true);
}

bool strikeAndFlyOn(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect) {
    return strike(projectile, struck, damage, hitEffect, false);
}

}  // namespace pb
