#pragma once

#include <array>
#include <string_view>

#include "engine/core/prefab.h"

namespace pb {

class GameObject;
class World;

// Spawns a copy of `projectile` at `spawnPoint` (its position and rotation) and pushes the copy's
// body along `aimPoint`'s up direction with an impulse of `force`. Without both points, nothing fires.
void fireProjectile(World& world, Prefab projectile, const GameObject* spawnPoint, const GameObject* aimPoint,
                    float force);

// A gun's fire-rate check: when the game time is past `nextFire`, moves `nextFire` on by `fireRate`
// and allows the shot.
bool allowShot(const World& world, float& nextFire, float fireRate);

// Plays the named effects in order; an empty slot is no sound.
void playShotSounds(const std::array<std::string_view, 2>& sounds);

}  // namespace pb
