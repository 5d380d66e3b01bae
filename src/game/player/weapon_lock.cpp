#include "game/player/weapon_lock.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"

namespace pb {

void weaponLock::describe(TypeBuilder<weaponLock>& t) {
    t.field("lock", &weaponLock::lock);
}

void weaponLock::Update() {
    const GameObject* shown = lock.get();
    if (Button* selector = gameObject().GetComponent<Button>())
        selector->interactable = !shown || !shown->activeSelf();
}

}  // namespace pb
