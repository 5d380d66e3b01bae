#include "game/enemies/enemy_guns.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/bar.h"
#include "game/services/camera_shake.h"
#include "game/services/sound_manager_script.h"

namespace pb {

template <class Self, const EnemyGunRules& kRules>
void EnemyGun<Self, kRules>::describe(TypeBuilder<Self>& t) {
    t.template field<Ref<GameObject>>("firePoint", &Self::firePoint)
        .template field<Prefab>("bulletPrefab", &Self::bulletPrefab)
        .template field<float>("bulletForce", &Self::bulletForce)
        .template field<float>("fireRate", &Self::fireRate)
        .operation("shoot", &Self::shoot);
}

template <class Self, const EnemyGunRules& kRules>
void EnemyGun<Self, kRules>::shoot() {
    const double now = world().time().time;
    if (!(now > nextFire)) return;
    nextFire = now + fireRate;
    if (GameObject* muzzle = firePoint.get()) {
        if (GameObject* shot = world().Instantiate(bulletPrefab, muzzle->position(), muzzle->rotation()))
            if (Rigidbody2D* body = shot->GetComponent<Rigidbody2D>())
                body->AddImpulse(muzzle->up() * bulletForce);
    }
    for (std::string_view sound : kRules.sounds)
        if (!sound.empty()) SoundManagerScript::PlaySound(sound);
    if constexpr (kRules.shakes) shakeCamera(kRules.shakeIntensity, kRules.shakeTime);
}

template <class Self, const EnemyGunRules& kRules>
void EnemyGun<Self, kRules>::OnTriggerEnter2D(Collider2D& other) {
    if constexpr (kRules.firesOnEntry)
        if (other.gameObject().GetComponent<bar>()) shoot();
}

template class EnemyGun<alienGun, kAlienGunRules>;
template class EnemyGun<robotgunTrigger, kRobotgunTriggerRules>;
template class EnemyGun<gassygunTrigger, kGassygunTriggerRules>;
template class EnemyGun<speedAttack, kSpeedAttackRules>;
template class EnemyGun<gassyWeapon, kGassyWeaponRules>;

}  // namespace pb
