#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/enemies/facing.h"

namespace pb {

template <class T>
class TypeBuilder;

// Closes in while outside `maxdistance` and backs away while inside it, so it hovers on a ring
// around the player. Sets no animation.
template <class Self, bool kFacesPlayer>
class DistanceKeeper : public Behaviour {
public:
    float speed = 0;
    float maxdistance = 0;

    void Start() override { targetPlayer.reset(world().FindWithTag("Player")); }

    void Update() override {
        GameObject* player = targetPlayer.get();
        if (!player) return;
        GameObject& me = gameObject();
        const float step = speed * world().time().deltaTime;
        const bool outside = distance(me.position(), player->position()) >= maxdistance;
        me.setPosition(moveTowards(me.position(), player->position(), outside ? step : -step));
        if constexpr (kFacesPlayer) faceTowards(me, *player);
    }

    static void describe(TypeBuilder<Self>& t) {
        t.template field<float>("speed", &Self::speed)
            .template field<float>("maxdistance", &Self::maxdistance);
    }

private:
    Ref<GameObject> targetPlayer;
};

class alienFollow final : public DistanceKeeper<alienFollow, true> {};
class saucerFollow final : public DistanceKeeper<saucerFollow, true> {};
// The butterfly's sprite is symmetric; it never turns.
class butterflyFollow final : public DistanceKeeper<butterflyFollow, false> {};

}  // namespace pb
