/*
 * Reloads the scene at the current build index, then sets the time scale to 1, even when there is
 * no scene manager.
 */
#include "game/level/restart_button.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace pb {

void restartButton::describe(TypeBuilder<restartButton>& t) {
    t.operation("restart", &restartButton::restart);
}

void restartButton::restart() {
    if (SceneManager* scenes = world().service<SceneManager>()) scenes->LoadScene(scenes->buildIndex());
    world().time().timeScale = 1;
}

}  // namespace pb
