/*
 * Derives the saved unlock count from the active scene's build index.
 */
#include "game/level/level_unlock.h"

#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"

namespace pb {

void unlockLevelAfterActive(World& world) {
    SceneManager* scenes = world.service<SceneManager>();
    SettingsStore* store = world.service<SettingsStore>();
    if (!scenes || !store) return;
    const int won = scenes->buildIndex();
    // Winning index 4 stores 5 if the saved value is 4 or less; replaying index 2 later leaves the
    // 5.
    if (won >= store->GetInt(kLevelsUnlockedKey, 0)) store->SetInt(kLevelsUnlockedKey, won + 1);
}

}  // namespace pb
