#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/combat/die_once.h"

namespace pb {

// What one contact of a projectile does to the object it touched; true when the contact ends the
// projectile.
using ProjectileStrike = bool (*)(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect);

// A shot, the player's or an enemy's. It flies on the impulse its gun gave it and ends after
// `lifeTime` through the scheduled call "DestroybulletPrefab", or at a contact its strike says ends
// it. Once ended it hurts nothing more: the object only goes at the end of the frame, and the
// physics step may still report further touches until then.
template <class Self, ProjectileStrike kStrike>
class Projectile : public Behaviour {
public:
    Prefab hitEffect;
    float lifeTime = 0;  // seconds; 0 ends the projectile right after its first frame
    int damage = 30;

    void Start() override { Invoke("DestroybulletPrefab", lifeTime); }

    void OnTriggerEnter2D(Collider2D& other) override {
        if (end_.over()) return;
        if (kStrike(*this, other.gameObject(), damage, hitEffect)) end_.end();
    }

    static void describe(TypeBuilder<Self>& t) {
        t.template field<Prefab>("hitEffect", &Self::hitEffect)
            .template field<float>("lifeTime", &Self::lifeTime)
            .template field<int>("damage", &Self::damage)
            .operation("DestroybulletPrefab", &Projectile::DestroybulletPrefab);
    }

private:
    void DestroybulletPrefab() { world().Destroy(&gameObject()); }

    DieOnce end_;
};

// The player's shots: each contact runs the enemy receivers' check list and leaves a hit effect;
// one kind stops at the first thing it touches, the others fly through.
bool strikeAndStop(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect);
bool strikeAndFlyOn(Behaviour& projectile, GameObject& struck, int damage, Prefab hitEffect);

class bullet final : public Projectile<bullet, strikeAndStop> {};
class generalBullet final : public Projectile<generalBullet, strikeAndFlyOn> {};
class speedBullet final : public Projectile<speedBullet, strikeAndFlyOn> {};

}  // namespace pb
