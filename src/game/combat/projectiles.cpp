#include "game/combat/projectiles.h"

#include "engine/core/world.h"
#include "game/combat/hit_checks.h"

namespace pb {

namespace {
constexpr float kHitEffectLifetime = 0.5f;

constexpr HitStep kProjectileChecks[] = {
    {ReceiverKind::robotDamage, {"metal"}},
    {ReceiverKind::alienexp, {"metal"}},
    {ReceiverKind::enemydamage},
    {ReceiverKind::bossImpDamage},
    {ReceiverKind::SpawnPointDamage},
    {ReceiverKind::clownDamage},
    {ReceiverKind::gassyDamage},
    {ReceiverKind::speedDamage},
    {ReceiverKind::rollerDamage},
};
}  // namespace

void strikeWithProjectile(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect,
                          bool destroyedOnContact) {
    // A shot that stops at its first target is gone from then on, though the physics step may
    // still report a second touch before the end of the frame removes it.
    if (destroyedOnContact && projectile.gameObject().destroyRequested()) return;
    runCheckList(kProjectileChecks, struck, damage);
    World& world = projectile.world();
    GameObject& self = projectile.gameObject();
    if (GameObject* effect = world.Instantiate(hitEffect, self.position(), 0.0f))
        world.Destroy(effect, kHitEffectLifetime);
    if (destroyedOnContact) world.Destroy(&self);
}

void expireProjectile(Behaviour& projectile) { projectile.world().Destroy(&projectile.gameObject()); }

}  // namespace pb
