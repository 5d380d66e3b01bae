#include "game/player/replenish.h"

#include "engine/anim/animator.h"
#include "engine/core/registry.h"
#include "game/player/bar.h"

namespace pb {

void replenish::describe(TypeBuilder<replenish>& t) {
    t.field("replenishammount", &replenish::replenishammount)
        .field("Bar", &replenish::Bar)
        .field("anim", &replenish::anim)
        .field("levellostpanel", &replenish::levellostpanel)
        .operation("life", &replenish::life);
}

void replenish::Start() {
    anim = gameObject().GetComponent<Animator>();
}

namespace {
// A revive comes back among the crowd that felled the player; this long unhurt lets them get clear.
constexpr float kReviveGraceSeconds = 2;
}  // namespace

void replenish::life() {
    if (Animator* a = anim.get()) a->SetTrigger("idle");
    if (bar* health = Bar.get()) {
        health->regenerate(replenishammount);
        health->grace(kReviveGraceSeconds);
    }
    if (GameObject* panel = levellostpanel.get()) panel->SetActive(false);
}

}  // namespace pb
