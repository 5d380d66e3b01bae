#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

union SDL_Event;

namespace pb {

// The gamepad buttons the game can use, in SDL's game-controller layout (A is the bottom face button).
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,  // the analogue triggers, down while pulled past half way
    RightTrigger,
    Count
};
// "A", "LeftShoulder", "dpadup", ... (case and underscores ignored); empty when there is no such button.
std::optional<PadButton> padButtonFromName(std::string_view name);
// The button's name as padButtonFromName reads it: "a", "leftshoulder", "dpadup".
std::string_view padButtonName(PadButton button);
// Every name padButtonFromName reads, in that form.
std::vector<std::string> padButtonNames();

enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY };

// A finger or the mouse's left button, in pixels with the origin at the top left of the screen.
struct Pointer {
    int64_t id = 0;
    Vec2 position{};
    Vec2 downPosition{};  // where it touched down: a quick swipe can go down and move in one frame
    bool began = false;   // touched down this frame
    bool moved = false;
    bool ended = false;      // lifted this frame; the pointer is gone next frame
    bool cancelled = false;  // ended without being lifted (focus lost): it clicks nothing
};
constexpr int64_t kMousePointer = -1;

// What the player is doing with every input device this frame. The app feeds it SDL events; tests and
// the autopilot feed it the synthetic calls below, which take exactly the same paths.
// A World service: components read keys and the back action through `world.service<InputState>()`.
class InputState {
public:
    static constexpr size_t kKeyCount = 512;

    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Forgets this frame's presses and the pointers that ended; call before polling the frame's events.
    void beginFrame();
    void handle(const SDL_Event& event);
    // Mouse events come in window coordinates and touches normalised; both are turned into the
    // drawable's pixels, which differ from window coordinates on high-density screens.
    // It shows the game on all of the drawable until setView says otherwise.
    void setDisplay(Vec2 windowSize, Vec2 pixelSize);
    // The part of the drawable the game is shown in (a landscape band across a portrait screen), in
    // its pixels: it is the screen the UI lays out for, and positions are measured from its top left.
    void setView(Vec2 origin, Vec2 size);
    Vec2 screenSize() const { return viewSize_; }
    Vec2 displaySize() const { return pixelSize_; }

    // ---- keyboard, by SDL scancode name: "W", "Space", "Left", "Escape", "AC Back" ----
    // The scancode of a key name (case-insensitive, '_' read as ' '), or -1 for an unknown name.
    static int keyCode(std::string_view name);
    // The name keyCode reads back as `code`; empty for a scancode that has none.
    static std::string keyName(int code);
    // Every name keyCode knows, as SDL spells them.
    static std::vector<std::string> keyNames();
    bool keyDown(int code) const { return inRange(code) && down_[size_t(code)]; }
    bool keyPressed(int code) const { return inRange(code) && pressed_[size_t(code)]; }
    bool keyDown(std::string_view name) const { return keyDown(keyCode(name)); }
    bool keyPressed(std::string_view name) const { return keyPressed(keyCode(name)); }

    // ---- pointers: every finger on the screen and the mouse while its left button is held ----
    std::span<const Pointer> pointers() const { return pointers_; }
    const Pointer* pointer(int64_t id) const;
    // Where the mouse is, pressed or not; empty until it has moved over the window.
    std::optional<Vec2> mousePosition() const { return mouse_; }

    // ---- gamepad ----
    bool gamepadConnected() const;
    // The left stick with its dead zone taken out, inside the unit circle, y pointing up.
    Vec2 leftStick() const;
    // The stick as it was last set, before the dead zone: what a recording must give back.
    Vec2 rawStick() const { return stick_; }
    // The right stick, which aims, in the same way.
    Vec2 rightStick() const;
    Vec2 rawRightStick() const { return rightStick_; }
    bool padDown(PadButton b) const { return padDown_[size_t(b)]; }
    bool padPressed(PadButton b) const { return padPressed_[size_t(b)]; }
    // A key or a gamepad button went down this frame.
    bool anyPressed() const { return pressed_.any() || padPressed_.any(); }

    // ---- what the game reads ----
    // WASD, arrows, the d-pad or the left stick as a direction inside the unit circle, y up.
    Vec2 moveAxes() const;
    // Escape, the Android back key, or the gamepad's B or Back went down this frame.
    bool backPressed() const;

    // ---- synthetic input ----
    void pressKey(std::string_view name);  // down and up again within this frame
    void holdKey(std::string_view name);
    void releaseKey(std::string_view name);
    // A key by scancode, as a recording names keys that have no name.
    void setKey(int code, bool down) { key(code, down); }
    void touchDown(int64_t finger, Vec2 pixels);
    void touchMove(int64_t finger, Vec2 pixels);
    void touchUp(int64_t finger, Vec2 pixels);
    void mouseMove(Vec2 pixels);
    void mouseDown(Vec2 pixels);
    void mouseUp(Vec2 pixels);
    // The mouse left the window: it hovers over nothing, unless it is dragging (SDL follows it then).
    void mouseLeave();
    // `value` in [-1, 1], LeftY and RightY positive up (SDL's raw axis points down; handle() turns it round).
    void setGamepadAxis(PadAxis axis, float value);
    void padButton(PadButton button, bool down);
    // Lets go of every key, button and pointer, as when the window loses focus mid-press.
    void releaseAll();

private:
    struct Gamepads;
    static bool inRange(int code) { return code >= 0 && size_t(code) < kKeyCount; }
    void key(int code, bool down);
    void pointerDown(int64_t id, Vec2 pixels);
    void pointerMove(int64_t id, Vec2 pixels);
    void pointerUp(int64_t id, Vec2 pixels);
    void handleController(const SDL_Event& event);

    Vec2 windowSize_{1280, 720};
    Vec2 pixelSize_{1280, 720};
    Vec2 viewOrigin_{};
    Vec2 viewSize_{1280, 720};
    std::bitset<kKeyCount> down_, pressed_;
    std::vector<Pointer> pointers_;
    std::optional<Vec2> mouse_;
    Vec2 stick_{};
    Vec2 rightStick_{};
    std::bitset<size_t(PadButton::Count)> padDown_, padPressed_;
    std::unique_ptr<Gamepads> pads_;
};

}  // namespace pb
