/*
 * Exposes six audio sources to content as fields and gives five of them a play operation that
 * hands the source to playSource. The sixth, hit, has no operation and is played from the trigger
 * callback instead.
 */
#include "game/ui/sfx_manager.h"

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/player/default_controller.h"
#include "game/ui/buttonsounds.h"

namespace pb {

void sfxManager::describe(TypeBuilder<sfxManager>& t) {
    t.field("explosion", &sfxManager::explosion)
        .field("laser1", &sfxManager::laser1)
        .field("hit", &sfxManager::hit)
        .field("bg1", &sfxManager::bg1)
        .field("click", &sfxManager::click)
        .field("spawnExplosion", &sfxManager::spawnExplosion)
        .operation("playbg1", &sfxManager::playbg1)
        .operation("playexplosion", &sfxManager::playexplosion)
        .operation("playlaser1", &sfxManager::playlaser1)
        .operation("playclick", &sfxManager::playclick)
        .operation("playspawnExplosion", &sfxManager::playspawnExplosion);
}

void sfxManager::playbg1() {
    playSource(bg1);
}

void sfxManager::playexplosion() {
    playSource(explosion);
}

void sfxManager::playlaser1() {
    playSource(laser1);
}

void sfxManager::playclick() {
    playSource(click);
}

void sfxManager::playspawnExplosion() {
    playSource(spawnExplosion);
}

// The controller must sit on the very object that owns the entering collider. GetComponent gives
// null for anything else, and the trigger then stays silent.
void sfxManager::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().GetComponent<defaultController>()) playSource(hit);
}

}  // namespace pb
