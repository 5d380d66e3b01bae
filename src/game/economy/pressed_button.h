#pragma once

#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace pb {

// The `Info` component on the button that ran a purchase: the event system (on the object tagged
// "Event") selected that button just before the call. Null when any link is missing.
template <class Info>
const Info* pressedButtonInfo(const World& world) {
    const GameObject* events = world.FindWithTag("Event");
    const EventSystem* system = events ? events->GetComponent<EventSystem>() : nullptr;
    const GameObject* pressed = system ? system->currentSelectedGameObject() : nullptr;
    return pressed ? pressed->GetComponent<Info>() : nullptr;
}

}  // namespace pb
