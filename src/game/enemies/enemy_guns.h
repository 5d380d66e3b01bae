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

// What sets one enemy gun apart: whether the player walking into its area pulls the trigger, and the
// sounds and shake that follow a shot.
struct EnemyGunRules {
    bool firesOnEntry = true;
    std::array<std::string_view, 2> sounds{};  // in this order; an empty slot is no sound
    bool shakes = false;
    float shakeIntensity = 0;
    float shakeTime = 0;
};

// Fires one `bulletPrefab` copy from the fire point along its up axis, at most once per `fireRate`
// seconds. The shot is not aimed: the template places the fire point.
template <class Self, const EnemyGunRules& kRules>
class EnemyGun : public Behaviour {
public:
    Ref<GameObject> firePoint;
    Prefab bulletPrefab;
    float bulletForce = 20;
    float fireRate = 0.5f;  // minimum seconds between two shots

    void shoot();

    // Only an entry counts: a player who stays inside is not fired at again.
    void OnTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<Self>& t);

private:
    double nextFire = 0;  // game time after which the gun may fire again
};

inline constexpr EnemyGunRules kAlienGunRules{.sounds = {"laser1"}};
inline constexpr EnemyGunRules kRobotgunTriggerRules{
    .sounds = {"laser1", "explosion"}, .shakes = true, .shakeIntensity = 3, .shakeTime = 0.1f};
inline constexpr EnemyGunRules kGassygunTriggerRules{.sounds = {"explosion"}};
inline constexpr EnemyGunRules kSpeedAttackRules{.sounds = {"laser2"}};
// Fired by its animation's event, silently.
inline constexpr EnemyGunRules kGassyWeaponRules{.firesOnEntry = false};

class alienGun final : public EnemyGun<alienGun, kAlienGunRules> {};
class robotgunTrigger final : public EnemyGun<robotgunTrigger, kRobotgunTriggerRules> {};
class gassygunTrigger final : public EnemyGun<gassygunTrigger, kGassygunTriggerRules> {};
class speedAttack final : public EnemyGun<speedAttack, kSpeedAttackRules> {};
class gassyWeapon final : public EnemyGun<gassyWeapon, kGassyWeaponRules> {};

}  // namespace pb
