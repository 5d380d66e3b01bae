/*
 * The shared steps of firing a gun, kept as free functions: the caller holds the fire-rate state
 * and passes it in.
 */
#include "game/player/gun_shot.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/services/sound_manager_script.h"

namespace pb {

void fireProjectile(World& world, Prefab projectile, const GameObject* spawnPoint, const GameObject* aimPoint,
                    float force) {
    if (!spawnPoint || !aimPoint) return;
    GameObject* copy = world.Instantiate(projectile, spawnPoint->position(), spawnPoint->rotation());
    if (!copy) return;
    // A copy without a body still appears, but gets no push.
    if (Rigidbody2D* body = copy->GetComponent<Rigidbody2D>()) body->AddImpulse(aimPoint->up() * force);
}

bool allowShot(const World& world, float& nextFire, float fireRate) {
    const double now = world.time().time;
    if (!(now > nextFire)) return false;
    // Counted from now, not from the old nextFire, so waiting saves up no extra shots: firing at
    // 10 with a rate of 0.5 refuses shots up to and including 10.5.
    nextFire = float(now + fireRate);
    return true;
}

void playShotSounds(const std::array<std::string_view, 2>& sounds) {
    for (std::string_view clip : sounds)
        if (!clip.empty()) SoundManagerScript::PlaySound(clip);
}

}  // namespace pb
