#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/enemies/facing.h"

namespace pb {

template <class T>
class TypeBuilder;

// What sets one follower apart: the trigger it sets while it stands within reach of the player.
struct FollowerRules {
    std::string_view nearTrigger;
};

// Walks straight at the player until strictly inside its reach, then stands and sets its near
// trigger; a trigger is set on every frame. `Self` declares the tunables: `speed`, the reach as
// `distance` or `maxdistance`, and `bar` where the kind shows one every frame.
template <class Self, const FollowerRules& kRules>
class Follower : public Behaviour {
public:
    void Start() override {
        targetPlayer.reset(world().FindWithTag("Player"));
        anim.reset(gameObject().GetComponent<Animator>());
    }

    void Update() override {
        Self& self = static_cast<Self&>(*this);
        if constexpr (requires { self.bar; })
            if (GameObject* shown = self.bar.get()) shown->SetActive(true);
        GameObject* player = targetPlayer.get();
        if (!player) return;
        GameObject& me = gameObject();
        if (distance(me.position(), player->position()) >= reach()) {
            me.setPosition(
                moveTowards(me.position(), player->position(), self.speed * world().time().deltaTime));
            if (Animator* a = anim.get()) a->SetTrigger("walk");
        } else if (Animator* a = anim.get()) {
            a->SetTrigger(kRules.nearTrigger);
        }
        faceTowards(me, *player);
    }

private:
    float reach() const {
        const Self& self = static_cast<const Self&>(*this);
        if constexpr (requires { self.maxdistance; })
            return self.maxdistance;
        else
            return self.distance;
    }

    Ref<GameObject> targetPlayer;
    Ref<Animator> anim;
};

inline constexpr FollowerRules kShootsWhenNear{"shoot"};
inline constexpr FollowerRules kChopsWhenNear{"chop"};
inline constexpr FollowerRules kHitsWhenNear{"hit"};

class EnemyFollow final : public Follower<EnemyFollow, kShootsWhenNear> {
public:
    float speed = 0;
    float distance = 0;

    static void describe(TypeBuilder<EnemyFollow>& t);
};

class CclownFollow final : public Follower<CclownFollow, kChopsWhenNear> {
public:
    Ref<GameObject> bar;
    float speed = 0;
    float distance = 0;

    static void describe(TypeBuilder<CclownFollow>& t);
};

class speedFollow final : public Follower<speedFollow, kShootsWhenNear> {
public:
    float speed = 0;
    float maxdistance = 0;

    static void describe(TypeBuilder<speedFollow>& t);
};

class gassyFollow final : public Follower<gassyFollow, kShootsWhenNear> {
public:
    float speed = 0;
    float maxdistance = 0;
    Ref<GameObject> bar;

    static void describe(TypeBuilder<gassyFollow>& t);
};

class robotFollow final : public Follower<robotFollow, kHitsWhenNear> {
public:
    Ref<GameObject> bar;
    float speed = 0;
    float distance = 0;

    static void describe(TypeBuilder<robotFollow>& t);
};

class rollerFollow final : public Follower<rollerFollow, kHitsWhenNear> {
public:
    float speed = 0;
    float maxdistance = 0;
    Ref<GameObject> bar;

    static void describe(TypeBuilder<rollerFollow>& t);
};

}  // namespace pb
