#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace pb {

class Button;
class Canvas;
class InputState;
class Joystick;
class Renderer;
class World;
struct Pointer;

// Hands the frame's input to the canvases' widgets and draws them. The frontend calls update() once a
// frame after polling input and before the world's frame, and draw() after the world has drawn.
//
// A finger or the mouse going down lands on the topmost widget under it that takes touches (a
// button, a joystick, or an image, which passes it to a button or joystick it belongs to and
// otherwise swallows it). A joystick holds that finger until it lifts; a button selects itself and
// is clicked when the finger lifts over it again. Each finger is routed on its own, so a thumb on the
// joystick and another on a button work together. Keys: a button's own key or gamepad button clicks
// it while a finger could reach it (nothing covers its centre); Tab / Shift+Tab walk the selection
// over the buttons on screen and Return clicks the selected one; WASD, arrows, the d-pad and the left
// stick move every joystick no finger holds. A finger that lands on no widget goes to a floating
// joystick whose half of the screen it is on.
//
// Provides itself and the input as World services while it lives.
class UiSystem {
public:
    UiSystem(World& world, InputState& input);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void update();
    void draw(Renderer& renderer);

    // The margins the device keeps (a notch); every canvas keeps its buttons out of them.
    void setSafeAreaInsets(Insets pixels) { device_ = pixels; }
    // Where an object is laid out, or null when it is not on an active canvas.
    const UiNode* nodeOf(const GameObject& object) const;
    // Every widget on screen, placed where it is now, in drawing order, as nodeOf finds them.
    const std::vector<UiNode>& nodes() const;
    // Gives `button` the keyboard focus and selects it, as Tab arriving at it would.
    void focus(Button& button);
    // Whether a modal canvas (a full-screen advert, a store sheet) holds the input.
    bool modalShown() const { return layout_.modalShown(); }

private:
    struct Capture {
        Ref<Button> button;
        Ref<Joystick> joystick;
        bool inside = true;
        bool clickedOnDown = false;  // a held button's press already ran
    };
    struct Target {
        Button* button = nullptr;
        Joystick* joystick = nullptr;
        bool operator==(const Target&) const = default;
    };

    Target hitTest(Vec2 position);
    // The half of the screen a floating joystick takes fingers on: the one it rests in.
    ScreenRect floatingArea(const UiNode& joystick) const;
    // A floating joystick for a finger that landed on no widget.
    Target floatingJoystickAt(Vec2 position) const;
    void pointerBegan(const Pointer& p);
    void pointerHeld(const Pointer& p, Capture& capture);
    void pointerEnded(const Pointer& p, Capture& capture);
    void click(Button& button);
    void select(GameObject* object);
    void keys();
    // Whether a finger on it, its key or its pad button holds the button down now.
    bool heldDown(const Button& button) const;
    void holds();
    // Kept in `reachable_` until the next call.
    std::vector<Button*>& reachableButtons();
    void moveFocus(int step);
    void hover();
    void updateLooks();

    World& world_;
    InputState& input_;
    Insets device_{};
    // Laid out as the input asks for it; kept across the const look-ups of the same frame.
    mutable UiLayout layout_;
    // Lists the frame fills anew each time, kept so that a frame does not reach the heap.
    std::vector<UiNode> drawNodes_;
    std::vector<Button*> reachable_;
    std::vector<Button*> holding_;
    std::vector<Pointer> pointers_;
    std::unordered_map<int64_t, Capture> captures_;
    Ref<Button> hovered_;
    Ref<Button> focused_;
};

}  // namespace pb
