/*
 * Fires an ally's projectile, either through the shoot operation or when an object carrying foe
 * receivers enters the gun's area. Both ways end in shoot(), so they share nextFire and one fire
 * rate.
 */
#include "game/allies/ally_guns.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/allies/ally_foes.h"
#include "game/player/gun_shot.h"

namespace pb {

template <class Self, const AllyGunRules& kRules>
void AllyGun<Self, kRules>::describe(TypeBuilder<Self>& t) {
    t.template field<Ref<GameObject>>("firePoint", &Self::firePoint)
        .template field<Prefab>("bulletPrefab", &Self::bulletPrefab)
        .template field<float>("bulletForce", &Self::bulletForce)
        .template field<float>("fireRate", &Self::fireRate)
        .operation("shoot", &Self::shoot);
}

template <class Self, const AllyGunRules& kRules>
void AllyGun<Self, kRules>::shoot() {
    // A refused pull leaves before the projectile and the sounds, so it is silent.
    if (!allowShot(world(), nextFire, fireRate)) return;
    const GameObject* muzzle = firePoint.get();
    fireProjectile(world(), bulletPrefab, muzzle, muzzle, bulletForce);
    playShotSounds(kRules.sounds);
}

template <class Self, const AllyGunRules& kRules>
void AllyGun<Self, kRules>::OnTriggerEnter2D(Collider2D& other) {
    // An object carrying enemydamage and gassyDamage counts 2, so shoot() runs twice within this
    // call; a count of 0 skips the loop.
    for (int pulls = foeKindsCarried(other.gameObject()); pulls > 0; --pulls) shoot();
}

template class AllyGun<mygassygunTrigger, kGassyAllyGunRules>;
template class AllyGun<myspeedGun, kSpeedAllyGunRules>;

}  // namespace pb
