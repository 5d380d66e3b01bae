/*
 * Turns the first contact with an object carrying a `bar` into one heal, with an effect and a
 * sound, then destroys the pickup.
 */
#include "game/player/power_up.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/player/bar.h"
#include "game/services/sound_manager_script.h"

namespace pb {

void powerUp::describe(TypeBuilder<powerUp>& t) {
    t.field("pickupEffect", &powerUp::pickupEffect)
        .field("regenerationAmmount", &powerUp::regenerationAmmount);
}

void powerUp::OnTriggerEnter2D(Collider2D& other) {
    bar* health = other.gameObject().GetComponent<bar>();
    if (!health || taken_) return;
    // Set before anything else happens, so a further contact returns at the check above.
    taken_ = true;
    GameObject& self = gameObject();
    // The effect takes its place and rotation from the pickup.
    world().Instantiate(pickupEffect, self.position(), self.rotation());
    SoundManagerScript::PlaySound("gemPickup1");
    health->regenerate(regenerationAmmount);
    world().Destroy(&self);
}

}  // namespace pb
