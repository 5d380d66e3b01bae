#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/shared/process_values.h"

namespace pb {

template <class T>
class TypeBuilder;

// Opens the in-level menus and freezes the game while they are open; the menu button hides meanwhile.
class WeaponMenu final : public Behaviour, public PauseFlag {
public:
    Ref<GameObject> WeaponMenuUI;
    Ref<GameObject> allyMenuUI;
    Ref<GameObject> ingameButtonsUI;
    Ref<GameObject> WeaponButton;

    void Pause();
    void Resume();

    void Start() override;
    void OnDestroy() override;

    static void resetStatics() { GameIsPaused = false; }
    static void describe(TypeBuilder<WeaponMenu>& t);

private:
    void showMenus(bool shown);
};

}  // namespace pb
