#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/hostile_hits.h"

namespace pb {

// An enemy's shot. It flies on the impulse its gun gave it and ends after `lifeTime` through the
// scheduled call "DestroybulletPrefab", or at a hit whose row removes it. Once removed it hurts
// nothing more: the object only goes at the end of the frame, and further contacts may still come.
template <class Self, const HostileHitRules& kRules>
class HostileProjectile : public Behaviour {
public:
    Prefab hitEffect;
    float lifeTime = 0;  // seconds; 0 ends the shot right after its first frame
    int damage = 30;

    void Start() override { Invoke("DestroybulletPrefab", lifeTime); }

    void OnTriggerEnter2D(Collider2D& other) override {
        if (removed_) return;
        removed_ = strikeHostile(*this, other.gameObject(), damage, kRules, hitEffect);
    }

    static void describe(TypeBuilder<Self>& t) {
        t.template field<Prefab>("hitEffect", &Self::hitEffect)
            .template field<float>("lifeTime", &Self::lifeTime)
            .template field<int>("damage", &Self::damage)
            .operation("DestroybulletPrefab", &HostileProjectile::DestroybulletPrefab);
    }

private:
    void DestroybulletPrefab() { world().Destroy(&gameObject()); }

    bool removed_ = false;
};

inline constexpr HostileFeedback kImpactAndShake{
    .sounds = {"impact"}, .removesSource = true, .shakes = true, .shakeIntensity = 3};
inline constexpr HostileHitRules kEnemybulletRules{.onPlayer = kImpactAndShake, .onAlly = kImpactAndShake};
// The other shots stop only at the player and pass through allies, hurting each on the way.
inline constexpr HostileHitRules kEnemySpeedBulletRules{.onPlayer = {.removesSource = true}};
inline constexpr HostileHitRules kAlienBulletRules{
    .onPlayer = {.sounds = {"metal"}, .removesSource = true, .soundsAfterRemoval = true}};
inline constexpr HostileHitRules kRobotbulletRules{
    .onPlayer = {.sounds = {"impact"}, .removesSource = true, .soundsAfterRemoval = true}};

class enemybullet final : public HostileProjectile<enemybullet, kEnemybulletRules> {};
class enemySpeedBullet final : public HostileProjectile<enemySpeedBullet, kEnemySpeedBulletRules> {};
class alienBullet final : public HostileProjectile<alienBullet, kAlienBulletRules> {};
class robotbullet final : public HostileProjectile<robotbullet, kRobotbulletRules> {};

}  // namespace pb
