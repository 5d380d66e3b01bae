#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace pb {

// What one contact of a projectile does: its check list, a hit-effect copy, and for the kind that
// stops at its first target, its own removal.
void strikeWithProjectile(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect,
                          bool destroyedOnContact);
void expireProjectile(Behaviour& projectile);

// The player's projectiles. Each expires after `lifeTime` through the scheduled call
// "DestroybulletPrefab"; they differ only in whether a contact ends them.
template <class Self, bool kDestroyedOnContact>
class Projectile : public Behaviour {
public:
    Prefab hitEffect;
    float lifeTime = 0;  // seconds; 0 ends the projectile right after its first frame
    int damage = 30;

    void Start() override { Invoke("DestroybulletPrefab", lifeTime); }

    void OnTriggerEnter2D(Collider2D& other) override {
        strikeWithProjectile(*this, other.gameObject(), damage, hitEffect, kDestroyedOnContact);
    }

    static void describe(TypeBuilder<Self>& t) {
        t.template field<Prefab>("hitEffect", &Self::hitEffect)
            .template field<float>("lifeTime", &Self::lifeTime)
            .template field<int>("damage", &Self::damage)
            .operation("DestroybulletPrefab", &Projectile::DestroybulletPrefab);
    }

private:
    void DestroybulletPrefab() { expireProjectile(*this); }
};

// Stops at the first thing it touches.
class bullet final : public Projectile<bullet, true> {};
// Flies through everything it strikes until its lifetime ends.
class generalBullet final : public Projectile<generalBullet, false> {};
class speedBullet final : public Projectile<speedBullet, false> {};

}  // namespace pb
