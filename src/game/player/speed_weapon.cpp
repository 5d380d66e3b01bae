/*
 * Fires three projectiles per permitted press, with one timer, `nextFire`, shared by all three
 * fire points.
 */
#include "game/player/speed_weapon.h"

#include "engine/core/registry.h"
#include "game/player/gun_shot.h"

namespace pb {

void speedWeapon::describe(TypeBuilder<speedWeapon>& t) {
    t.field("firePoint1", &speedWeapon::firePoint1)
        .field("firePoint2", &speedWeapon::firePoint2)
        .field("firePoint3", &speedWeapon::firePoint3)
        .field("bulletPrefab", &speedWeapon::bulletPrefab)
        .field("bulletPrefab2", &speedWeapon::bulletPrefab2)
        .field("bulletPrefab3", &speedWeapon::bulletPrefab3)
        .field("bulletForce", &speedWeapon::bulletForce)
        .field("fireRate", &speedWeapon::fireRate)
        .operation("Shoot", &speedWeapon::Shoot);
}

void speedWeapon::Shoot() {
    // Checked once, before the sounds and the projectiles, so a press that comes too soon does
    // nothing at all.
    if (!allowShot(world(), nextFire, fireRate)) return;
    playShotSounds({"explosion", "laser1"});
    // The point is passed twice, first as the place to spawn and then as the direction to aim, so
    // turning one point turns only its own projectile.
    fireProjectile(world(), bulletPrefab, firePoint1.get(), firePoint1.get(), bulletForce);
    fireProjectile(world(), bulletPrefab2, firePoint2.get(), firePoint2.get(), bulletForce);
    fireProjectile(world(), bulletPrefab3, firePoint3.get(), firePoint3.get(), bulletForce);
}

}  // namespace pb
