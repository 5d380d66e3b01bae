/*
 * Moves the selector's key between the button and `key_` as the lock appears and disappears.
 */
#include "game/player/weapon_lock.h"

#include <utility>
#include "engine/core/registry.h"

#include "engine/ui/button.h"

namespace pb {

void weaponLock::describe(TypeBuilder<weaponLock>& t) {
    t.field("lock", &weaponLock::lock);
}

void weaponLock::Awake() {
    follow();
}

void weaponLock::Update() {
    follow();
}

void weaponLock::follow() {
    Button* selector = gameObject().GetComponent<Button>();
    if (!selector) return;
    const GameObject* shown = lock.get();
    const bool locked = shown && shown->activeSelf();
    // The empty check matters on later locked frames: without it, the already emptied key would
    // overwrite the one held in `key_`.
    if (locked && !selector->key.empty()) key_ = std::exchange(selector->key, {});
    if (!locked && !key_.empty()) selector->key = std::exchange(key_, {});
}

}  // namespace pb
