#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace pb {

class Button;
class World;

// A panel or screen the back action can close. It is open while its object is active; the one
// opened last is on top. Closing runs the scene's `onClose` bindings when it has some (a pause
// panel resumes the game, a level-won panel presses its menu button) and otherwise hides it.
//
// A panel with a `backButton` has the back action press that button instead, so that going back by
// key sounds and acts as the button does.
class Panel final : public Behaviour {
public:
    std::vector<Binding> onClose;
    Ref<Button> backButton;

    void Open();
    void Close();
    // Larger is nearer the top: when the panel was last opened.
    uint64_t openedAt() const { return openedAt_; }

    void OnEnable() override;

    static void describe(TypeBuilder<Panel>& t);

private:
    uint64_t openedAt_ = 0;
};

// What the back action does in a scene when no panel is open: a level pauses, a menu goes to its
// parent, the main menu asks whether to quit. `onFocusLost` is what the scene does when the player
// turns away (a level pauses; a menu, with nothing running, does nothing).
class SceneBack final : public Behaviour {
public:
    std::vector<Binding> onBack;
    std::vector<Binding> onFocusLost;

    void Back();

    static void describe(TypeBuilder<SceneBack>& t);
};

// The open panels, the one opened first first: the last is the one the back action closes.
std::vector<Panel*> openPanels(World& world);

// The open panel that was opened last, or null when none is open.
Panel* topPanel(World& world);

// The back action (Escape, Android back, the gamepad's B): closes the top open panel, or with none
// open asks the scene. False when the scene has neither.
bool goBack(World& world);

// The window lost focus or the app went to the background: with no panel open the scene runs its
// `onFocusLost`. An open panel is left alone, so a player who turned away from a shop comes back to it.
void loseFocus(World& world);

}  // namespace pb
