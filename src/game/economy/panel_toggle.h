#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Shows a hidden panel and hides a shown one, for a HUD button that opens a shop during play. Show
// and Hide serve tabs, where one button shows its page and hides the others.
class PanelToggle final : public Behaviour {
public:
    Ref<GameObject> panel;

    void Toggle();
    void Show();
    void Hide();

    static void describe(TypeBuilder<PanelToggle>& t);
};

}  // namespace pb
