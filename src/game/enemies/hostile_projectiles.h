#pragma once

#include "game/combat/projectiles.h"
#include "game/enemies/hostile_hits.h"

namespace pb {

// An enemy's shot strikes through its row of the hit matrix.
template <const HostileHitRules& kRules>
bool strikeByRow(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect) {
    return strikeHostile(projectile, struck, damage, kRules, hitEffect);
}

inline constexpr HostileFeedback kImpactAndShake{
    .sounds = {"impact"}, .removesSource = true, .shakes = true, .shakeIntensity = 3};
inline constexpr HostileHitRules kEnemybulletRules{.onPlayer = kImpactAndShake, .onAlly = kImpactAndShake};
// The other shots stop only at the player and pass through allies, hurting each on the way.
inline constexpr HostileHitRules kEnemySpeedBulletRules{.onPlayer = {.removesSource = true}};
inline constexpr HostileHitRules kAlienBulletRules{
    .onPlayer = {.sounds = {"metal"}, .removesSource = true, .soundsAfterRemoval = true}};
inline constexpr HostileHitRules kRobotbulletRules{
    .onPlayer = {.sounds = {"impact"}, .removesSource = true, .soundsAfterRemoval = true}};

class enemybullet final : public Projectile<enemybullet, strikeByRow<kEnemybulletRules>> {};
class enemySpeedBullet final : public Projectile<enemySpeedBullet, strikeByRow<kEnemySpeedBulletRules>> {};
class alienBullet final : public Projectile<alienBullet, strikeByRow<kAlienBulletRules>> {};
class robotbullet final : public Projectile<robotbullet, strikeByRow<kRobotbulletRules>> {};

}  // namespace pb
