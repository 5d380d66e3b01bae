/*
 * Looks the player up once by tag, then each frame either steps towards it or stops for good.
 */
#include "game/enemies/boss_imp.h"

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

void Bossimp::describe(TypeBuilder<Bossimp>& t) {
    t.field("speed", &Bossimp::speed)
        .field("stoppingDistance", &Bossimp::stoppingDistance)
        .field("player", &Bossimp::player);
}

void Bossimp::Start() {
    player.reset(world().FindWithTag("Player"));
}

void Bossimp::Update() {
    GameObject* target = player.get();
    if (!target) return;
    GameObject& me = gameObject();
    const float d = distance(me.position(), target->position());
    // With stoppingDistance 3, a distance of 3.5 moves the imp, exactly 3 changes nothing, and 2.9
    // sets speed to 0, which makes later steps zero long.
    if (d > stoppingDistance)
        me.setPosition(moveTowards(me.position(), target->position(), speed * world().time().deltaTime));
    else if (d < stoppingDistance && d > retreatDistance)
        speed = 0;
}

}  // namespace pb
