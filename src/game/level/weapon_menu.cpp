#include "game/level/weapon_menu.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

void WeaponMenu::describe(TypeBuilder<WeaponMenu>& t) {
    t.field("WeaponMenuUI", &WeaponMenu::WeaponMenuUI)
        .field("allyMenuUI", &WeaponMenu::allyMenuUI)
        .field("ingameButtonsUI", &WeaponMenu::ingameButtonsUI)
        .field("WeaponButton", &WeaponMenu::WeaponButton)
        .operation("Pause", &WeaponMenu::Pause)
        .operation("Resume", &WeaponMenu::Resume);
}

// A level may leave out a menu it has no use for: the others still open and close.
void WeaponMenu::showMenus(bool shown) {
    for (Ref<GameObject>* menu : {&WeaponMenuUI, &allyMenuUI, &ingameButtonsUI})
        if (GameObject* object = menu->get()) object->SetActive(shown);
}

void WeaponMenu::Start() {
    showMenus(false);
}

void WeaponMenu::Pause() {
    showMenus(true);
    if (GameObject* button = WeaponButton.get()) button->SetActive(false);
    world().time().timeScale = 0;
    GameIsPaused = true;
}

void WeaponMenu::Resume() {
    showMenus(false);
    if (GameObject* button = WeaponButton.get()) button->SetActive(true);
    world().time().timeScale = 1;
    GameIsPaused = false;
}

// Leaving a paused level (for the menu, a restart, another level) must not start the next scene
// frozen with nothing on screen to unfreeze it.
void WeaponMenu::OnDestroy() {
    if (!GameIsPaused) return;
    world().time().timeScale = 1;
    GameIsPaused = false;
}

}  // namespace pb
