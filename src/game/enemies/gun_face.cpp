/*
 * Finds the player once by tag, then mirrors the gun towards it on every frame.
 */
#include "game/enemies/gun_face.h"

#include "engine/core/world.h"
#include "game/enemies/facing.h"

namespace pb {

void gunFace::Start() {
    targetPlayer.reset(world().FindWithTag("Player"));
}

void gunFace::Update() {
    if (GameObject* player = targetPlayer.get()) faceTowards(gameObject(), *player);
}

}  // namespace pb
