#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// The speed gun: one rate-limited shot of three projectiles, each spawned and aimed by its own
// point. It costs no mana.
class speedWeapon : public Behaviour {
public:
    Ref<GameObject> firePoint1;
    Ref<GameObject> firePoint2;
    Ref<GameObject> firePoint3;
    Prefab bulletPrefab;
    Prefab bulletPrefab2;
    Prefab bulletPrefab3;
    float bulletForce = 20;
    float fireRate = 0.5f;  // least seconds between two shots

    void Shoot();

    static void describe(TypeBuilder<speedWeapon>& t);

private:
    float nextFire = 0;  // game time after which the next shot is allowed
};

}  // namespace pb
