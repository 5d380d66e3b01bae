/*
 * Keeps one of three panels active at most, with each button operation passing its page number to
 * show.
 */
#include "game/level/instructions.h"

#include "engine/core/registry.h"

namespace pb {

void instructions::describe(TypeBuilder<instructions>& t) {
    t.field("scene1", &instructions::scene1)
        .field("scene2", &instructions::scene2)
        .field("scene3", &instructions::scene3)
        .operation("Ipressed", &instructions::Ipressed)
        .operation("next1pressed", &instructions::next1pressed)
        .operation("next2pressed", &instructions::next2pressed)
        .operation("skippressed", &instructions::skippressed);
}

// Page 2 sets the panels to off, on, off; page 0 matches no number.
void instructions::show(int page) {
    int number = 1;
    for (Ref<GameObject>* panel : {&scene1, &scene2, &scene3}) {
        if (GameObject* object = panel->get()) object->SetActive(number == page);
        // Counted for an empty reference too, so later panels keep their numbers.
        ++number;
    }
}

}  // namespace pb
