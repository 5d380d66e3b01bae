/*
 * Writes the shared pack count between exclamation marks, as in "!15!", to the Text that Start
 * finds on its own object. Without one, nothing is shown.
 */
#include "game/ui/powerpck_counter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace pb {

void powerpckCounter::resetStatics() {
    powerpackNumber = kStartingCount;
}

void powerpckCounter::describe(TypeBuilder<powerpckCounter>&) {}

void powerpckCounter::Start() {
    number.reset(gameObject().GetComponent<Text>());
}

void powerpckCounter::Update() {
    if (Text* label = number.get()) label->setText("!" + std::to_string(powerpackNumber) + "!");
}

}  // namespace pb
