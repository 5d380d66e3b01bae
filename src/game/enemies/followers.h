#pragma once

#include <string_view>
#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/combat/shown_bar.h"
#include "game/enemies/facing.h"

namespace pb {

// What sets one follower apart: the trigger it sets while it stands within reach of the player.
struct FollowerRules {
    std::string_view nearTrigger;
};

// The reach under the name each kind's content gives it.
struct DistanceReach {
    float distance = 0;
    float reach() const { return distance; }
};
struct MaxdistanceReach {
    float maxdistance = 0;
    float reach() const { return maxdistance; }
};

// Walks straight at the player until strictly inside its reach, then stands and sets its near
// trigger; a trigger is set on every frame. Kinds with a ShownBar show it every frame as well.
template <class Self, const FollowerRules& kRules, class Reach, class Bar = NoBar>
class Follower : public Behaviour, public Reach, public Bar {
public:
    float speed = 0;

    void Start() override {
        targetPlayer.reset(world().FindWithTag("Player"));
        anim.reset(gameObject().template GetComponent<Animator>());
    }

    void Update() override {
        this->showBar();
        GameObject* player = targetPlayer.get();
        if (!player) return;
        GameObject& me = gameObject();
        if (pb::distance(me.position(), player->position()) >= this->reach()) {
            me.setPosition(moveTowards(me.position(), player->position(), speed * world().time().deltaTime));
            if (Animator* a = anim.get()) a->SetTrigger("walk");
        } else if (Animator* a = anim.get()) {
            a->SetTrigger(kRules.nearTrigger);
        }
        faceTowards(me, *player);
    }

    // In the order the kinds' content has always listed them: the bar leads beside `distance` and
    // trails beside `maxdistance`.
    static void describe(TypeBuilder<Self>& t) {
        constexpr bool kBar = std::is_same_v<Bar, ShownBar>;
        if constexpr (std::is_same_v<Reach, DistanceReach>) {
            if constexpr (kBar) t.template field<Ref<GameObject>>("bar", &Self::bar);
            t.template field<float>("speed", &Self::speed).template field<float>("distance", &Self::distance);
        } else {
            t.template field<float>("speed", &Self::speed)
                .template field<float>("maxdistance", &Self::maxdistance);
            if constexpr (kBar) t.template field<Ref<GameObject>>("bar", &Self::bar);
        }
    }

private:
    Ref<GameObject> targetPlayer;
    Ref<Animator> anim;
};

inline constexpr FollowerRules kShootsWhenNear{"shoot"};
inline constexpr FollowerRules kChopsWhenNear{"chop"};
inline constexpr FollowerRules kHitsWhenNear{"hit"};

class EnemyFollow final : public Follower<EnemyFollow, kShootsWhenNear, DistanceReach> {};
class CclownFollow final : public Follower<CclownFollow, kChopsWhenNear, DistanceReach, ShownBar> {};
class speedFollow final : public Follower<speedFollow, kShootsWhenNear, MaxdistanceReach> {};
class gassyFollow final : public Follower<gassyFollow, kShootsWhenNear, MaxdistanceReach, ShownBar> {};
class robotFollow final : public Follower<robotFollow, kHitsWhenNear, DistanceReach, ShownBar> {};
class rollerFollow final : public Follower<rollerFollow, kHitsWhenNear, MaxdistanceReach, ShownBar> {};

}  // namespace pb
