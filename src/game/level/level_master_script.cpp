/*
 * Drives the level-select menu from the saved count of unlocked levels. Start reads the count once
 * and sets each button from it, so a change to the saved value shows only when the menu starts
 * again. Button order matters: the first buttons in the list are the ones that open.
 */
#include "game/level/level_master_script.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/level/level_unlock.h"

namespace pb {

void levelMasterScript::describe(TypeBuilder<levelMasterScript>& t) {
    t.field("buttons", &levelMasterScript::buttons)
        .field("creditsScene", &levelMasterScript::creditsScene)
        .operation("openCreditsScene", &levelMasterScript::openCreditsScene)
        .operation("closeCreditsScene", &levelMasterScript::closeCreditsScene)
        .operation("LoadLevel", &levelMasterScript::LoadLevel, NameKind::Scene);
}

void levelMasterScript::Start() {
    closeCreditsScene();
    // A fresh installation offers the first level.
    const SettingsStore* store = world().service<SettingsStore>();
    levelsUnlocked = store ? store->GetInt(kLevelsUnlockedKey, 1) : 1;
    // Every button is closed first, so its state depends on the count and not on how the scene was
    // set up.
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.get()) button->interactable = false;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge number
    // and open everything. With 12 buttons, a count of 3 opens entries 0 to 2 and a count of 20
    // opens all 12.
    const size_t open = static_cast<size_t>(std::max(levelsUnlocked, 0));
    for (size_t i = 0; i < std::min(open, buttons.size()); ++i)
        if (Button* button = buttons[i].get()) button->interactable = true;
}

void levelMasterScript::openCreditsScene() {
    if (GameObject* credits = creditsScene.get()) credits->SetActive(true);
}

void levelMasterScript::closeCreditsScene() {
    if (GameObject* credits = creditsScene.get()) credits->SetActive(false);
}

void levelMasterScript::LoadLevel(int levelIndex) {
    if (SceneManager* scenes = world().service<SceneManager>()) scenes->LoadScene(levelIndex);
}

}  // namespace pb
