/*
 * Walks from an object up through its parents, stopping at the first marker.
 */
#include "engine/core/shown_only.h"

#include "engine/core/game_object.h"

namespace pb {

bool shownOnly(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<ShownOnly>()) return true;
    return false;
}

}  // namespace pb
