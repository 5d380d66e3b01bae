/*
 * Polls the world every frame for objects that hold the level open and, while there are none,
 * shows the panel and unlocks through Pass. Pass is also registered as an operation and makes no
 * check of its own.
 */
#include "game/level/level_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/level/level_unlock.h"
#include "game/shared/hostile_tags.h"

namespace pb {

void levelManager::describe(TypeBuilder<levelManager>& t) {
    t.field("levelwonpanel", &levelManager::levelwonpanel).operation("Pass", &levelManager::Pass);
}

void levelManager::Start() {
    if (GameObject* panel = levelwonpanel.get()) panel->SetActive(false);
}

void levelManager::Update() {
    if (!noneLeft(world(), kLevelHoldingTags)) return;
    if (GameObject* panel = levelwonpanel.get()) panel->SetActive(true);
    spdlog::info("GAME WON");
    Pass();
}

void levelManager::Pass() {
    unlockLevelAfterActive(world());
}

}  // namespace pb
