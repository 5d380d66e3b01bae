#pragma once

#include <array>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/player/gun_shot.h"

namespace pb {

// What sets one two-shot gun apart from the others: the effects each of its shots plays.
struct TwoShotGunSounds {
    std::array<std::string_view, 2> plainShot{};    // in this order; an empty slot is no sound
    std::array<std::string_view, 2> specialShot{};  // played before the "punch" trigger
};

// A gun with a plain shot on every press and a special shot that the mana bar pays for and the
// fire rate limits. `Self` is the registered class; `kSounds` its row.
template <class Self, const TwoShotGunSounds& kSounds>
class TwoShotGun : public Behaviour {
public:
    Ref<Animator> anim;
    Ref<GameObject> firePoint;  // its up direction aims both shots
    Prefab bulletPrefab;
    float bulletForce = 20;
    Ref<GameObject> firePoint2;
    Prefab bulletPrefab2;
    float fireRate = 0.5f;  // least seconds between two special shots

    void Shoot() {
        fireProjectile(world(), bulletPrefab, firePoint.get(), firePoint.get(), bulletForce);
        playShotSounds(kSounds.plainShot);
        nextHeldShot = float(world().time().time + fireRate);
    }

    // A held fire button: plain shots at the gun's fire rate, counted from the last shot, so the
    // press's own shot is not doubled. Taps are not limited by this.
    void HoldShoot() {
        if (world().time().time > nextHeldShot) Shoot();
    }

    void Shoot2() {
        if (!allowShot(world(), nextFire, fireRate)) return;
        playShotSounds(kSounds.specialShot);
        if (Animator* a = anim.get()) a->SetTrigger("punch");
        // Spawned where the second point is, but aimed like the plain shot.
        fireProjectile(world(), bulletPrefab2, firePoint2.get(), firePoint.get(), bulletForce);
    }

    static void describe(TypeBuilder<Self>& t) {
        t.template field<Ref<Animator>>("anim", &Self::anim)
            .template field<Ref<GameObject>>("firePoint", &Self::firePoint)
            .template field<Prefab>("bulletPrefab", &Self::bulletPrefab)
            .template field<float>("bulletForce", &Self::bulletForce)
            .template field<Ref<GameObject>>("firePoint2", &Self::firePoint2)
            .template field<Prefab>("bulletPrefab2", &Self::bulletPrefab2)
            .template field<float>("fireRate", &Self::fireRate)
            .operation("Shoot", &TwoShotGun::Shoot)
            .operation("HoldShoot", &TwoShotGun::HoldShoot)
            .operation("Shoot2", &TwoShotGun::Shoot2);
    }

private:
    float nextFire = 0;      // game time after which the next special shot is allowed
    float nextHeldShot = 0;  // game time after which a held button fires again
};

}  // namespace pb
