#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/player/gun_shot.h"
#include "game/services/camera_shake.h"

namespace pb {

// A gun that nothing walking in fires: only its `shoot` binding does.
inline int noPulls(const GameObject&) {
    return 0;
}

// What sets one trigger gun apart: how many shots an object walking into its area pulls, and the
// sounds and shake after a shot.
struct TriggerGunRules {
    int (*pullsFor)(const GameObject& entering) = noPulls;
    std::array<std::string_view, 2> sounds{};  // in this order; an empty slot is no sound
    bool shakes = false;
    float shakeIntensity = 0;
    float shakeTime = 0;
};

// Fires one `bulletPrefab` copy from the fire point along its up axis, at most once per `fireRate`
// seconds. The shot is not aimed: the template places the fire point. Only an entry counts: what
// stays inside the area is not fired at again. Enemies' and allies' guns are both this.
template <class Self, const TriggerGunRules& kRules>
class TriggerGun : public Behaviour {
public:
    Ref<GameObject> firePoint;
    Prefab bulletPrefab;
    float bulletForce = 20;
    float fireRate = 0.5f;  // minimum seconds between two shots

    void shoot() {
        const double now = world().time().time;
        if (!(now > nextFire)) return;
        nextFire = now + fireRate;
        fireProjectile(world(), bulletPrefab, firePoint.get(), firePoint.get(), bulletForce);
        playShotSounds(kRules.sounds);
        if constexpr (kRules.shakes) shakeCamera(kRules.shakeIntensity, kRules.shakeTime);
    }

    void OnTriggerEnter2D(Collider2D& other) override {
        for (int pulls = kRules.pullsFor(other.gameObject()); pulls > 0; --pulls) shoot();
    }

    static void describe(TypeBuilder<Self>& t) {
        t.template field<Ref<GameObject>>("firePoint", &Self::firePoint)
            .template field<Prefab>("bulletPrefab", &Self::bulletPrefab)
            .template field<float>("bulletForce", &Self::bulletForce)
            .template field<float>("fireRate", &Self::fireRate)
            .operation("shoot", &Self::shoot);
    }

private:
    double nextFire = 0;  // game time after which the gun may fire again; the clock's own precision
};

}  // namespace pb
