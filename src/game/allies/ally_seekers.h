#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/nearest_tagged.h"
#include "engine/core/ref.h"
#include "game/enemies/followers.h"
#include "game/shared/hostile_tags.h"

namespace pb {

template <class T>
class TypeBuilder;

// How one enemy-seeking ally shows on its animation whether it walks or attacks: either the trigger
// "walk" or its attack trigger, or one boolean switched on while it attacks.
struct SeekerRules {
    enum class Signal : uint8_t { Triggers, Switch } signal;
    std::string_view attack;
};

// Each frame walks straight at the nearest object tagged "Enemy" until strictly inside `maxdistance`,
// then stands and attacks; it always faces its target. Other hostile tags are never hunted. The
// search is shared with every other ally of the world (see NearestTagged).
template <class Self, const SeekerRules& kRules>
class AllySeeker : public Behaviour {
public:
    float speed = 0;        // world units per second
    float maxdistance = 0;  // attack range
    Ref<Animator> anim;
    Ref<GameObject> closestEnemy;  // chosen afresh every frame
    bool enemyContact = false;

    // The nearest object tagged "Enemy", the first of equal distances in the world's lookup order.
    GameObject* getClosestEnemy() {
        if (!enemies_) enemies_ = NearestTagged::shared(world());
        return enemies_->nearest(kEnemyTag, gameObject().position());
    }

    void Start() override {
        anim.reset(gameObject().template GetComponent<Animator>());
        closestEnemy.reset();
        enemyContact = false;
    }

    void Update() override {
        closestEnemy.reset(getClosestEnemy());
        GameObject* target = closestEnemy.get();
        if (!target) return;
        GameObject& me = gameObject();
        const bool walking = distance(me.position(), target->position()) >= maxdistance;
        if (walking)
            me.setPosition(moveTowards(me.position(), target->position(), speed * world().time().deltaTime));
        if (Animator* a = anim.get()) signal(*a, walking);
        faceTowards(me, *target);
    }

    static void describe(TypeBuilder<Self>& t);

private:
    static void signal(Animator& a, bool walking) {
        if constexpr (kRules.signal == SeekerRules::Signal::Switch)
            a.SetBool(kRules.attack, !walking);
        else
            a.SetTrigger(walking ? std::string_view("walk") : kRules.attack);
    }

    std::shared_ptr<NearestTagged> enemies_;
};

inline constexpr SeekerRules kShootingSeeker{SeekerRules::Signal::Triggers, "shoot"};
inline constexpr SeekerRules kHittingSeeker{SeekerRules::Signal::Triggers, "hit"};
inline constexpr SeekerRules kImpSeeker{SeekerRules::Signal::Switch, "shoot"};
inline constexpr SeekerRules kSpinySeeker{SeekerRules::Signal::Switch, "spinyAttack"};

class aid final : public AllySeeker<aid, kShootingSeeker> {};
class gassyAid final : public AllySeeker<gassyAid, kShootingSeeker> {};
class rollerAid final : public AllySeeker<rollerAid, kHittingSeeker> {};
class impAid final : public AllySeeker<impAid, kImpSeeker> {};
class yspinyAid final : public AllySeeker<yspinyAid, kSpinySeeker> {};

// The wizard stays with the player instead: it walks to the player, and plays its attack while
// close, its strikes coming from its trigger area (wizardAttack).
class wizardMotion final : public Follower<wizardMotion, kShootsWhenNear, DistanceReach> {};

}  // namespace pb
