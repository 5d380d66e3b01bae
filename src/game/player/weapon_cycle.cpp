#include "game/player/weapon_cycle.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "game/player/weapon_lock.h"

namespace pb {

namespace {

bool pressed(const InputState& input, const std::string& name) {
    const std::optional<PadButton> button = padButtonFromName(name);
    return button && input.padPressed(*button);
}

// A selector a finger could press for its own gun: on screen, and not under the lock of a gun not owned.
bool choosable(const Button& selector) {
    if (!selector.interactable || !selector.gameObject().activeInHierarchy()) return false;
    const weaponLock* lock = selector.gameObject().GetComponent<weaponLock>();
    const GameObject* shown = lock ? lock->lock.get() : nullptr;
    return !(shown && shown->activeSelf());
}

}  // namespace

void weaponCycle::describe(TypeBuilder<weaponCycle>& t) {
    t.field("selectors", &weaponCycle::selectors)
        .field("next", &weaponCycle::next, NameKind::PadButton)
        .field("previous", &weaponCycle::previous, NameKind::PadButton)
        .operation("Next", &weaponCycle::Next)
        .operation("Previous", &weaponCycle::Previous);
}

void weaponCycle::Update() {
    const InputState* input = world().service<InputState>();
    if (!input) return;
    if (pressed(*input, next)) Next();
    if (pressed(*input, previous)) Previous();
}

void weaponCycle::step(int by) {
    const int count = int(selectors.size());
    int from = -1;
    for (int i = 0; i < count; ++i)
        if (const Button* b = selectors[size_t(i)].get(); b && b->chosen()) from = i;
    // With none chosen yet, the first step forward lands on the first selector.
    if (from < 0) from = by > 0 ? count - 1 : 0;
    for (int n = 1; n < count; ++n) {
        Button* candidate = selectors[size_t(((from + by * n) % count + count) % count)].get();
        if (candidate && choosable(*candidate)) {
            candidate->Click();
            return;
        }
    }
}

}  // namespace pb
