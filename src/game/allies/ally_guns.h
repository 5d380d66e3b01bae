#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Collider2D;

// What sets one ally gun apart: the sound of a shot.
struct AllyGunRules {
    std::array<std::string_view, 2> sounds{};  // in this order; an empty slot is no sound
};

// Fires one `bulletPrefab` copy from the fire point along its up axis when a foe (ally_foes.h)
// enters its area, at most once per `fireRate` seconds; the projectile does the damage.
template <class Self, const AllyGunRules& kRules>
class AllyGun : public Behaviour {
public:
    Ref<GameObject> firePoint;
    Prefab bulletPrefab;
    float bulletForce = 20;
    float fireRate = 0.5f;  // minimum seconds between two shots

    void shoot();

    // One pull of the trigger per foe kind the object carries; the fire rate leaves one shot of them.
    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<Self>& t);

private:
    float nextFire = 0;  // game time after which the gun may fire again
};

inline constexpr AllyGunRules kGassyAllyGunRules{{"explosion"}};
inline constexpr AllyGunRules kSpeedAllyGunRules{{"laser2"}};

class mygassygunTrigger final : public AllyGun<mygassygunTrigger, kGassyAllyGunRules> {};
class myspeedGun final : public AllyGun<myspeedGun, kSpeedAllyGunRules> {};

}  // namespace pb
