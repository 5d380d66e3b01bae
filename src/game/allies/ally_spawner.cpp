/*
 * Spawns bought allies at the summoning point and launches them. Each registered operation passes
 * its own prefab field to summon(), which does the placing and the push for all of them.
 */
#include "game/allies/ally_spawner.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"

namespace pb {

void allySpawner::describe(TypeBuilder<allySpawner>& t) {
    // Some names differ only in case: "gassy" is the prefab field and "Gassy" the operation that
    // spawns it.
    t.field("allyspawnPoint", &allySpawner::allyspawnPoint)
        .field("Bclown", &allySpawner::Bclown)
        .field("Cclown", &allySpawner::Cclown)
        .field("gassy", &allySpawner::gassy)
        .field("imp", &allySpawner::imp)
        .field("roller", &allySpawner::roller)
        .field("speed", &allySpawner::speed)
        .field("spiny", &allySpawner::spiny)
        .field("wizard", &allySpawner::wizard)
        .field("Followwizard", &allySpawner::Followwizard)
        .field("dual", &allySpawner::dual)
        .field("allyForce", &allySpawner::allyForce)
        .operation("bclown", &allySpawner::bclown)
        .operation("cclown", &allySpawner::cclown)
        .operation("Gassy", &allySpawner::Gassy)
        .operation("Imp", &allySpawner::Imp)
        .operation("Roller", &allySpawner::Roller)
        .operation("Speed", &allySpawner::Speed)
        .operation("Spiny", &allySpawner::Spiny)
        .operation("Wizard", &allySpawner::Wizard)
        .operation("followwizard", &allySpawner::followwizard)
        .operation("Dual", &allySpawner::Dual);
}

// Returns quietly without a spawn when the point is unset or gone.
void allySpawner::summon(Prefab ally) {
    const GameObject* point = allyspawnPoint.get();
    if (!point) return;
    // The ally is turned like the point, unlike most spawns in the game, which use no rotation.
    GameObject* copy = world().Instantiate(ally, point->position(), point->rotation());
    // Instantiate can yield null, and the push below needs a copy.
    if (!copy) return;
    // The push is given once, at the spawn, and grows in step with allyForce; a copy without a
    // Rigidbody2D stays in the world but is not launched.
    if (Rigidbody2D* body = copy->GetComponent<Rigidbody2D>()) body->AddImpulse(point->up() * allyForce);
}

}  // namespace pb
