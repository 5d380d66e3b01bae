#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/scratch.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_style.h"

namespace pb {

class Image;

// A pressable widget. A press runs the scene's bindings (`onClick`, in order), then the listeners
// code added at run time. It can also be pressed from the keyboard (`key`, an SDL key name such as
// "Space" or "E") or a gamepad (`padButton`: "A", "X", "Y", "LeftShoulder", ...). Its touch area is
// at least `minimumTouchSize` reference pixels each way, however small its face is drawn.
// Without an Image on its object it draws its own face; with one, the image is the face and the
// button tints it for hover and press. A button that is not `interactable` is greyed with
// everything under it and does nothing but tell its refusal listeners that it was pressed (a locked
// level buzzes and shakes).
class Button : public Component {
public:
    using ListenerId = uint64_t;
    // When a run-time listener runs: after the bindings, before them (to see the state a press
    // starts from), or instead of them when the button cannot be pressed.
    enum class Listen { afterBindings, beforeBindings, refused };

    bool interactable = true;
    std::vector<Binding> onClick;
    // Run on every frame after the press for as long as the button stays held (a finger on it, its
    // key or pad button down). A button with some is pressed as it goes down rather than as it is let
    // go, so a tap still runs onClick once and at once.
    std::vector<Binding> onHold;
    std::string key;
    std::string padButton;
    Color color = ui_style::kAccent;
    bool round = false;  // a circle (weapon buttons) rather than a rounded rectangle
    float cornerRadius = ui_style::kCornerRadius;
    float minimumTouchSize = ui_style::kMinimumTouchSize;

    ListenerId addListener(std::function<void()> listener, Listen when = Listen::afterBindings);
    void removeListener(ListenerId id);
    // Removes the run-time listeners; the scene's bindings stay.
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // What a player's press does: when the button is active and interactable, it becomes the event
    // system's selected object and its bindings and listeners run. False when it did nothing; an
    // active button that is not interactable runs its refusal listeners then.
    bool Click();
    // The same press for a bound call: a panel's back action pressing its menu button, say.
    void Press() { Click(); }
    // Makes this the button that Return clicks and Tab walks on from, as a menu that opens at one of
    // its items does (a locked gun opening the shop at that gun).
    void Focus();
    // One held frame: runs onHold when the button is active and interactable.
    void Hold();
    bool pressesOnDown() const { return !onHold.empty(); }

    // ---- state the UI system keeps ----
    bool pressedLook() const { return pressed_; }
    bool hovered() const { return hovered_; }
    void setPressedLook(bool on) { pressed_ = on; }
    void setHovered(bool on) { hovered_ = on; }
    void setFocused(bool on) { focused_ = on; }
    // Whether the button was held on the frame before; the press itself is not a held frame.
    bool held() const { return held_; }
    void setHeld(bool on) { held_ = on; }
    bool focused() const { return focused_; }
    // Looks as a button that cannot be pressed does, yet still presses: a shop item the coins do
    // not reach, whose shop answers the press with its own refusal.
    bool greyed() const { return greyed_; }
    void setGreyed(bool on) { greyed_ = on; }
    // Framed as the one chosen of its row (the weapon in hand).
    bool chosen() const { return chosen_; }
    void setChosen(bool on) { chosen_ = on; }
    // The scancode and pad button named by the fields (-1 / none when unset or unknown, logged once).
    int keyCode() const;
    int padButtonCode() const;

    // The face's colour in its present state, and the multiplier that does the same to an image face.
    Color faceColor() const;
    Color stateTint() const;
    void draw(const UiDrawContext& ctx, const ScreenRect& rect, Image* face) const;

    static void describe(TypeBuilder<Button>& t);

protected:
    void onAttached() override;
    // A button that leaves the screen while held starts afresh when it comes back.
    void onActiveChanged(bool activeInHierarchy) override;

private:
    struct Listener {
        ListenerId id;
        Listen when;
        std::function<void()> call;
    };
    static void run(const std::vector<Listener>& listeners, Listen when);
    static Scratch<Listener>& listenersScratch();
    // Room kept from the button's building for the listeners its neighbours add as they wake, which
    // for a panel's buttons is when the panel first opens, in the middle of play.
    static constexpr size_t kListenersKept = 4;
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
    bool pressed_ = false;
    bool hovered_ = false;
    bool focused_ = false;
    bool held_ = false;
    bool greyed_ = false;
    bool chosen_ = false;

    mutable std::string resolvedKey_, resolvedPad_;
    mutable int keyCode_ = -1, padCode_ = -1;
    mutable bool keyResolved_ = false, padResolved_ = false;
};

}  // namespace pb
