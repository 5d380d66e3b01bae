/*
 * Turns SDL events, or direct calls standing in for them, into key, pointer and gamepad state that
 * the game polls. handle() passes each event to the same methods the direct calls use, so both
 * follow the same rules for presses and releases. Presses and the began, moved and ended marks
 * last until beginFrame(), which therefore has to run before a frame's events are fed in; held
 * state stays until a release or releaseAll(). Positions taken from events are pixels relative to
 * the view's origin, so setDisplay() and then setView() must be up to date before those events
 * arrive.
 */
#include "engine/platform/input.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace pb {

// SDL scancodes serve directly as key codes, so the engine's own key count has to match SDL's.
static_assert(InputState::kKeyCount == SDL_NUM_SCANCODES);

namespace {

// Sticks rest a little off centre; below this the stick reads as let go.
constexpr float kStickDeadZone = 0.2f;

// Names must be lower case without spaces or underscores, because padButtonFromName() folds its
// input to that form before comparing. An entry left out would still compile, as an empty name.
constexpr std::array<std::pair<std::string_view, PadButton>, size_t(PadButton::Count)> kPadNames{{
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"x", PadButton::X},
    {"y", PadButton::Y},
    {"leftshoulder", PadButton::LeftShoulder},
    {"rightshoulder", PadButton::RightShoulder},
    {"back", PadButton::Back},
    {"start", PadButton::Start},
    {"dpadup", PadButton::DPadUp},
    {"dpaddown", PadButton::DPadDown},
    {"dpadleft", PadButton::DPadLeft},
    {"dpadright", PadButton::DPadRight},
    {"lefttrigger", PadButton::LeftTrigger},
    {"righttrigger", PadButton::RightTrigger},
}};

// The triggers are absent because SDL reports them as axes; handleController() turns those into
// buttons. Buttons the engine has no name for, such as stick clicks, give nullopt and are ignored.
std::optional<PadButton> fromController(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// How far a trigger must be pulled to count as pressed.
constexpr float kTriggerPulled = 0.5f;

// The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp is needed to keep
// the result within -1 to 1.
float axisValue(int16_t raw) {
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Owns the open controller handles, each beside its joystick instance id, which is what SDL's
// removal event carries.
struct InputState::Gamepads {
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> open;

    ~Gamepads() {
        // After SDL_Quit the controllers are already closed and their handles dead.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
        for (auto& [id, controller] : open) SDL_GameControllerClose(controller);
    }
};

// Case, spaces and underscores do not matter: "DPad_Up" becomes "dpadup" and matches. An unknown
// name gives nullopt.
std::optional<PadButton> padButtonFromName(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != '_' && c != ' ') key += char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [n, button] : kPadNames)
        if (n == key) return button;
    return std::nullopt;
}

// The view points at a string literal in the table, so it never dangles; a button not in the table
// gives an empty one.
std::string_view padButtonName(PadButton button) {
    for (const auto& [n, b] : kPadNames)
        if (b == button) return n;
    return {};
}

std::vector<std::string> padButtonNames() {
    std::vector<std::string> names;
    for (const auto& [n, button] : kPadNames) names.emplace_back(n);
    return names;
}

// Constructor and destructor are defined here because unique_ptr needs the complete Gamepads type
// to delete it.
InputState::InputState() : pads_(std::make_unique<Gamepads>()) {}
InputState::~InputState() = default;

// Underscores stand for the spaces in SDL's names, so "left_shift" finds "Left Shift" (SDL ignores
// case). Returns -1 for an empty or unknown name.
int InputState::keyCode(std::string_view name) {
    if (name.empty()) return -1;
    std::string s(name);
    std::replace(s.begin(), s.end(), '_', ' ');
    SDL_Scancode code = SDL_GetScancodeFromName(s.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : int(code);
}

// Gives a name only if keyCode() leads back to the same code. Where two scancodes share a name,
// the one SDL does not find by it yields an empty string, as does a code without a name.
std::string InputState::keyName(int code) {
    if (!inRange(code)) return {};
    std::string name = SDL_GetScancodeName(SDL_Scancode(code));
    return keyCode(name) == code ? name : std::string{};
}

std::vector<std::string> InputState::keyNames() {
    std::vector<std::string> names;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const char* name = SDL_GetScancodeName(SDL_Scancode(code));
        if (name && *name) names.emplace_back(name);
    }
    return names;
}

// Sizes that are not positive are ignored and the last good ones kept, since handle() divides by
// the window size. The view goes back to the whole display either way, so a setView() must come
// after this call, not before.
void InputState::setDisplay(Vec2 windowSize, Vec2 pixelSize) {
    if (windowSize.x > 0 && windowSize.y > 0) windowSize_ = windowSize;
    if (pixelSize.x > 0 && pixelSize.y > 0) pixelSize_ = pixelSize;
    viewOrigin_ = {};
    viewSize_ = pixelSize_;
}

void InputState::setView(Vec2 origin, Vec2 size) {
    // Written as a negation so that NaN sizes are refused too.
    if (!(size.x > 0 && size.y > 0)) return;
    viewOrigin_ = origin;
    viewSize_ = size;
}

// Forgets what belongs to one frame only. Ended pointers are dropped here rather than on release,
// so the game gets a frame in which to see the end; keys and buttons still held are left alone.
void InputState::beginFrame() {
    pressed_.reset();
    padPressed_.reset();
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
    for (Pointer& p : pointers_) p.began = p.moved = false;
}

// May return a pointer that has already ended this frame. The result points into pointers_, so it
// must not be kept across a pointerDown() or beginFrame().
const Pointer* InputState::pointer(int64_t id) const {
    // A pointer lifted and put down again within one frame appears twice; the later one is live.
    for (auto it = pointers_.rbegin(); it != pointers_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

// Only a change from up to down counts as a press. The release leaves pressed_ alone, so a tap
// that starts and ends within one frame is still seen.
void InputState::key(int code, bool down) {
    if (!inRange(code)) return;
    if (down && !down_[size_t(code)]) pressed_[size_t(code)] = true;
    down_[size_t(code)] = down;
}

void InputState::pointerDown(int64_t id, Vec2 pixels) {
    for (Pointer& p : pointers_)
        if (p.id == id && !p.ended) {
            // A second down for a live id counts as a move, which keeps at most one live entry per
            // id.
            pointerMove(id, pixels);
            return;
        }
    pointers_.push_back(Pointer{id, pixels, pixels, true, false, false, false});
}

// Does nothing for an id with no live pointer, as when the mouse moves with no button held. The
// moved mark stays set for the frame even if the pointer returns to where it was.
void InputState::pointerMove(int64_t id, Vec2 pixels) {
    for (Pointer& p : pointers_)
        if (p.id == id && !p.ended) {
            if (p.position != pixels) p.moved = true;
            p.position = pixels;
        }
}

// Marks the entry instead of erasing it; beginFrame() removes it. The last position is updated
// without setting moved.
void InputState::pointerUp(int64_t id, Vec2 pixels) {
    for (Pointer& p : pointers_)
        if (p.id == id && !p.ended) {
            p.position = pixels;
            p.ended = true;
        }
}

void InputState::handle(const SDL_Event& event) {
    // Mouse events come in window units, which differ from pixels on high-density displays: with a
    // window 800 wide, 1600 pixels and a view origin at 100, x = 400 becomes 800 - 100 = 700.
    auto mousePixels = [this](int x, int y) {
        return Vec2{float(x) * pixelSize_.x / windowSize_.x, float(y) * pixelSize_.y / windowSize_.y} -
               viewOrigin_;
    };
    // SDL gives finger positions as fractions of the window, so the pixel size alone scales them.
    auto fingerPixels = [this](float x, float y) {
        return Vec2{x * pixelSize_.x, y * pixelSize_.y} - viewOrigin_;
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are skipped because, after releaseAll() has cleared a key that is still
            // physically down, its next repeat would look like a new press.
            if (!event.key.repeat) key(int(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        // SDL also reports every touch as a mouse; the finger events already carry it.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                mouseMove(mousePixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mouseDown(mousePixels(event.button.x, event.button.y));
            else
                mouseUp(mousePixels(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
            touchDown(int64_t(event.tfinger.fingerId), fingerPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            touchMove(int64_t(event.tfinger.fingerId), fingerPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            touchUp(int64_t(event.tfinger.fingerId), fingerPixels(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleController(event);
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus may never be reported here, and would
            // otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseLeave();
            break;
        default:
            break;
    }
}

void InputState::handleController(const SDL_Event& event) {
    auto& open = pads_->open;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                spdlog::warn("a gamepad was plugged in but cannot be opened: {}", SDL_GetError());
                return;
            }
            // For an added device, event.cdevice.which is a device index, while the removal event
            // carries an instance id, so the id to remember has to come from the opened
            // controller.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL reports pads already present at start-up once more; opening again only adds a reference.
            if (std::any_of(open.begin(), open.end(), [id](const auto& p) { return p.first == id; })) {
                SDL_GameControllerClose(controller);
                return;
            }
            open.emplace_back(id, controller);
            const char* name = SDL_GameControllerName(controller);
            spdlog::info("gamepad connected: {}", name ? name : "unnamed");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find_if(open.begin(), open.end(),
                                   [&](const auto& p) { return p.first == event.cdevice.which; });
            if (it == open.end()) return;
            SDL_GameControllerClose(it->second);
            open.erase(it);
            spdlog::info("gamepad disconnected");
            // The pads share one set of sticks and buttons, so it is cleared only when the last
            // pad has gone.
            if (open.empty()) {
                stick_ = {};
                rightStick_ = {};
                for (size_t b = 0; b < padDown_.size(); ++b) padButton(PadButton(b), false);
            }
            break;
        }
        // SDL's vertical axes grow downwards; they are negated so that up is positive, as in
        // moveAxes(). A trigger counts as pressed from raw 16384 up, and padButton() makes one
        // press of it however many axis events follow.
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                setGamepadAxis(PadAxis::LeftX, axisValue(event.caxis.value));
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                setGamepadAxis(PadAxis::LeftY, -axisValue(event.caxis.value));
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX)
                setGamepadAxis(PadAxis::RightX, axisValue(event.caxis.value));
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                setGamepadAxis(PadAxis::RightY, -axisValue(event.caxis.value));
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                padButton(PadButton::LeftTrigger, axisValue(event.caxis.value) > kTriggerPulled);
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                padButton(PadButton::RightTrigger, axisValue(event.caxis.value) > kTriggerPulled);
            break;
        default:
            if (auto button = fromController(event.cbutton.button))
                padButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
    }
}

bool InputState::gamepadConnected() const {
    return !pads_->open.empty();
}

namespace {
// Rescales what lies beyond the dead zone so that movement starts from 0 without a jump: a length
// of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The direction is kept, and corners longer than 1 are
// capped at 1.
Vec2 withoutDeadZone(Vec2 stick) {
    float length = stick.length();
    if (length <= kStickDeadZone) return {};
    float scaled = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone));
    return stick / length * scaled;
}
}  // namespace

Vec2 InputState::leftStick() const {
    return withoutDeadZone(stick_);
}

Vec2 InputState::rightStick() const {
    return withoutDeadZone(rightStick_);
}

// Keys and the directional pad win over the stick. Opposite directions cancel out, and if nothing
// remains the stick is used. D with W gives (1, 1), normalized to about (0.71, 0.71).
Vec2 InputState::moveAxes() const {
    auto held = [this](SDL_Scancode a, SDL_Scancode b, PadButton pad) {
        return keyDown(int(a)) || keyDown(int(b)) || padDown(pad);
    };
    Vec2 keys{float(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, PadButton::DPadRight)) -
                  float(held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT, PadButton::DPadLeft)),
              float(held(SDL_SCANCODE_W, SDL_SCANCODE_UP, PadButton::DPadUp)) -
                  float(held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN, PadButton::DPadDown))};
    // A diagonal on the keys is as fast as a straight line, as it is on the stick.
    if (keys != Vec2{}) return keys.normalized();
    return leftStick();
}

// True only in the frame of the press. Android's back button arrives as the AC_BACK scancode.
bool InputState::backPressed() const {
    return keyPressed(int(SDL_SCANCODE_ESCAPE)) || keyPressed(int(SDL_SCANCODE_AC_BACK)) ||
           padPressed(PadButton::B) || padPressed(PadButton::Back);
}

// A whole tap in one call: keyPressed() reports it until the next beginFrame(), though the key is
// already up again. A key held beforehand gets no new press and ends up released.
void InputState::pressKey(std::string_view name) {
    int code = keyCode(name);
    key(code, true);
    key(code, false);
}

void InputState::holdKey(std::string_view name) {
    key(keyCode(name), true);
}
void InputState::releaseKey(std::string_view name) {
    key(keyCode(name), false);
}

void InputState::touchDown(int64_t finger, Vec2 pixels) {
    pointerDown(finger, pixels);
}
void InputState::touchMove(int64_t finger, Vec2 pixels) {
    pointerMove(finger, pixels);
}
void InputState::touchUp(int64_t finger, Vec2 pixels) {
    pointerUp(finger, pixels);
}

// Keeps the hover position even with no button down; the pointer itself moves only while one is
// live.
void InputState::mouseMove(Vec2 pixels) {
    mouse_ = pixels;
    pointerMove(kMousePointer, pixels);
}

void InputState::mouseDown(Vec2 pixels) {
    mouse_ = pixels;
    pointerDown(kMousePointer, pixels);
}

void InputState::mouseUp(Vec2 pixels) {
    mouse_ = pixels;
    pointerUp(kMousePointer, pixels);
}

void InputState::mouseLeave() {
    // While the mouse pointer is still listed, held or ended this frame, the position is kept, so
    // a drag may leave the window.
    if (!pointer(kMousePointer)) mouse_.reset();
}

void InputState::setGamepadAxis(PadAxis axis, float value) {
    // Clamping would let NaN through, so values that are not finite count as a centred stick.
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    switch (axis) {
        case PadAxis::LeftX:
            stick_.x = value;
            break;
        case PadAxis::LeftY:
            stick_.y = value;
            break;
        case PadAxis::RightX:
            rightStick_.x = value;
            break;
        case PadAxis::RightY:
            rightStick_.y = value;
            break;
    }
}

// Works as key() does: only a change from up to down is a press, and a release leaves it visible
// for the frame.
void InputState::padButton(PadButton button, bool down) {
    size_t b = size_t(button);
    if (b >= padDown_.size()) return;
    if (down && !padDown_[b]) padPressed_[b] = true;
    padDown_[b] = down;
}

// Presses already made this frame remain visible. Pointers end as cancelled, so that the game can
// tell this from a real lift.
void InputState::releaseAll() {
    down_.reset();
    padDown_.reset();
    stick_ = {};
    rightStick_ = {};
    for (Pointer& p : pointers_)
        if (!p.ended) {
            p.ended = true;
            p.cancelled = true;
        }
}

}  // namespace pb
