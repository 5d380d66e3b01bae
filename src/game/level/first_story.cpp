/*
 * Decides where Play leads by reading two saved values: the story flag that Seen writes and the
 * count of unlocked levels. Play itself saves nothing, so the story comes up again on each Play
 * until Seen has run or a level has been won.
 */
#include "game/level/first_story.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/level/level_order.h"
#include "game/level/level_unlock.h"

namespace pb {

void FirstStory::describe(TypeBuilder<FirstStory>& t) {
    t.field("storyScene", &FirstStory::storyScene, NameKind::Scene)
        .field("playScene", &FirstStory::playScene, NameKind::Scene)
        .operation("Play", &FirstStory::Play)
        .operation("Seen", &FirstStory::Seen);
}

void FirstStory::Play() {
    const SettingsStore* store = world().service<SettingsStore>();
    // A player with levels won is past the start, even from before the story was kept as seen.
    const bool seen =
        store && (store->GetInt(kStorySeenKey, 0) == 1 || store->GetInt(kLevelsUnlockedKey, 1) > 1);
    SceneManager* scenes = world().service<SceneManager>();
    if (!scenes) return;
    if (!seen) {
        scenes->LoadScene(storyScene);
        return;
    }
    // The store cannot be null here, because seen is true only when there is one.
    const int unlocked = store->GetInt(kLevelsUnlockedKey, 1);
    const int level = furthestUnlockedLevelIndex(scenes->buildList().scenes(), unlocked);
    // With a menu at index 0 and level1 to level3 after it, a count of 2 loads index 2.
    scenes->LoadScene(level >= 0 ? level : playScene);
}

void FirstStory::Seen() {
    if (SettingsStore* store = world().service<SettingsStore>()) store->SetInt(kStorySeenKey, 1);
}

}  // namespace pb
