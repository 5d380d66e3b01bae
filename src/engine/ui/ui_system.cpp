#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"

namespace pb {

namespace {

struct NavigationKeys {
    int tab = InputState::keyCode("Tab");
    int leftShift = InputState::keyCode("Left Shift");
    int rightShift = InputState::keyCode("Right Shift");
    int enter = InputState::keyCode("Return");
    int keypadEnter = InputState::keyCode("Keypad Enter");
};

const NavigationKeys& navigationKeys() {
    static const NavigationKeys keys;
    return keys;
}

}  // namespace

UiSystem::UiSystem(World& world, InputState& input) : world_(world), input_(input), layout_(world) {
    world_.provide<InputState>(&input_);
    world_.provide<UiSystem>(this);
}

UiSystem::~UiSystem() {
    if (world_.service<UiSystem>() == this) world_.provide<UiSystem>(nullptr);
    if (world_.service<InputState>() == &input_) world_.provide<InputState>(nullptr);
}

const std::vector<UiNode>& UiSystem::nodes() const {
    return layout_.placed(input_.screenSize(), device_);
}

const UiNode* UiSystem::nodeOf(const GameObject& object) const {
    for (const UiNode& n : nodes())
        if (n.object == &object) return &n;
    return nullptr;
}

UiSystem::Target UiSystem::hitTest(Vec2 position) {
    const std::vector<UiNode>& nodes = this->nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject& o = *it->object;
        const bool interactive = it->button || it->joystick;
        if (!contains(interactive ? it->hitRect : it->rect, position)) continue;
        // Anything else takes a touch only as an image that is a raycast target.
        if (!interactive)
            if (auto* image = o.GetComponent<Image>(); !image || !image->raycastTarget) continue;
        // An icon or label image passes the touch on to the widget it is part of.
        for (GameObject* h = &o; h; h = h->parent()) {
            if (auto* b = h->GetComponent<Button>()) return {b, nullptr};
            if (auto* j = h->GetComponent<Joystick>()) return {nullptr, j};
            if (h->GetComponent<Canvas>()) break;
        }
        return {};
    }
    return {};
}

void UiSystem::focus(Button& button) {
    focused_.reset(&button);
    select(&button.gameObject());
}

void UiSystem::select(GameObject* object) {
    if (auto* events = world_.FindObjectOfType<EventSystem>()) events->SetSelectedGameObject(object);
}

void UiSystem::click(Button& button) {
    // A click may show or hide widgets; later routing this frame must see the change.
    if (button.Click()) layout_.forget();
}

ScreenRect UiSystem::floatingArea(const UiNode& joystick) const {
    const Vec2 screen = input_.screenSize();
    const bool right = joystick.rect.x + joystick.rect.w / 2 > screen.x / 2;
    return {right ? screen.x / 2 : 0, 0, screen.x / 2, screen.y};
}

UiSystem::Target UiSystem::floatingJoystickAt(Vec2 position) const {
    for (const UiNode& n : nodes())
        if (n.joystick && n.joystick->floating && contains(floatingArea(n), position))
            return {nullptr, n.joystick};
    return {};
}

void UiSystem::pointerBegan(const Pointer& p) {
    Target target = hitTest(p.downPosition);
    if (target == Target{}) target = floatingJoystickAt(p.downPosition);
    if (Joystick* joystick = target.joystick) {
        const UiNode* node = nodeOf(joystick->gameObject());
        if (joystick->held() || !node) return;
        joystick->capture(p.id, p.downPosition, node->rect, floatingArea(*node));
        captures_[p.id] = Capture{{}, joystick, true};
    } else if (Button* button = target.button; button && !button->interactable) {
        // Held like any press, so that lifting over it tells the button it was refused.
        captures_[p.id] = Capture{button, {}, true, false};
    } else if (button) {
        captures_[p.id] = Capture{button, {}, true, button->pressesOnDown()};
        focused_.reset();
        select(&button->gameObject());
        if (button->pressesOnDown()) click(*button);
    }
}

void UiSystem::pointerHeld(const Pointer& p, Capture& capture) {
    if (Joystick* joystick = capture.joystick.get()) {
        if (const UiNode* node = nodeOf(joystick->gameObject())) joystick->drag(p.position, node->rect);
    } else if (Button* button = capture.button.get()) {
        capture.inside = hitTest(p.position) == Target{button, nullptr};
    }
}

void UiSystem::pointerEnded(const Pointer& p, Capture& capture) {
    if (Joystick* joystick = capture.joystick.get()) {
        if (joystick->pointer() == p.id) joystick->release();
    } else if (Button* button = capture.button.get()) {
        if (!p.cancelled && capture.inside && !capture.clickedOnDown) click(*button);
    }
}

namespace {

// Keys go to the panel on top: a button inside an open panel that another was opened over is out
// of their reach, while buttons in no panel (the HUD, a panel's own toggle) still answer.
bool keysReach(const Button& button, const Panel* top) {
    for (const GameObject* o = &button.gameObject(); o; o = o->parent())
        if (const auto* panel = o->GetComponent<Panel>()) return panel == top;
    return true;
}

}  // namespace

// Only what a finger could press: a button under another (a weapon selector under its lock) or
// under a panel's backdrop is out of reach of the keys too, so a key shared by a panel and the
// screen under it (R, restart, under a settings panel's steps) does only what is on top.
std::vector<Button*>& UiSystem::reachableButtons() {
    const Panel* top = topPanel(world_);
    std::vector<Button*>& buttons = reachable_;
    buttons.clear();
    for (const UiNode& n : nodes())
        if (Button* b = n.button; b && keysReach(*b, top)) {
            const Vec2 centre{n.hitRect.x + n.hitRect.w / 2, n.hitRect.y + n.hitRect.h / 2};
            if (hitTest(centre) == Target{b, nullptr}) buttons.push_back(b);
        }
    return buttons;
}

void UiSystem::moveFocus(int step) {
    std::vector<Button*>& buttons = reachableButtons();
    std::erase_if(buttons, [](const Button* b) { return !b->interactable; });
    if (buttons.empty()) return;
    auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    int count = int(buttons.size());
    int index =
        at == buttons.end() ? (step > 0 ? 0 : count - 1) : (int(at - buttons.begin()) + step + count) % count;
    focused_.reset(buttons[size_t(index)]);
    select(&focused_->gameObject());
}

void UiSystem::keys() {
    // Finding what the keys reach hit-tests every button, and most frames press nothing.
    if (!input_.anyPressed()) return;
    const NavigationKeys& nav = navigationKeys();
    // Return belongs to the button Tab walked to while it is on screen: a menu whose Play answers
    // Return must not start a level as well when the player tabbed to Settings.
    const std::vector<Button*>& reachable = reachableButtons();
    const bool focusTakesReturn =
        std::find(reachable.begin(), reachable.end(), focused_.get()) != reachable.end();
    for (Button* b : reachable) {
        int key = b->keyCode(), pad = b->padButtonCode();
        if (focusTakesReturn && (key == nav.enter || key == nav.keypadEnter)) key = -1;
        bool pressed =
            (key >= 0 && input_.keyPressed(key)) || (pad >= 0 && input_.padPressed(PadButton(pad)));
        if (pressed) click(*b);
    }
    if (input_.keyPressed(nav.tab)) {
        moveFocus(input_.keyDown(nav.leftShift) || input_.keyDown(nav.rightShift) ? -1 : 1);
    }
    if (input_.keyPressed(nav.enter) || input_.keyPressed(nav.keypadEnter))
        if (Button* b = focused_.get(); b && nodeOf(b->gameObject()) && keysReach(*b, topPanel(world_)))
            click(*b);
}

void UiSystem::hover() {
    Button* now = nullptr;
    if (auto mouse = input_.mousePosition()) now = hitTest(*mouse).button;
    if (hovered_.get() != now)
        if (Button* old = hovered_.get()) old->setHovered(false);
    hovered_.reset(now);
    if (now) now->setHovered(true);
}

bool UiSystem::heldDown(const Button& button) const {
    for (const auto& [id, capture] : captures_)
        if (capture.button.get() == &button && capture.inside) return true;
    int key = button.keyCode(), pad = button.padButtonCode();
    return (key >= 0 && input_.keyDown(key)) || (pad >= 0 && input_.padDown(PadButton(pad)));
}

void UiSystem::holds() {
    std::vector<Button*>& buttons = holding_;
    buttons.clear();
    for (const UiNode& n : layout_.widgets())
        if (n.button && n.button->pressesOnDown()) buttons.push_back(n.button);
    for (Button* b : buttons) {
        const bool down = heldDown(*b);
        if (down && b->held()) b->Hold();
        b->setHeld(down);
    }
}

void UiSystem::updateLooks() {
    for (const UiNode& n : layout_.widgets()) {
        Button* b = n.button;
        if (!b) continue;
        b->setPressedLook(heldDown(*b) && b->interactable);
        b->setFocused(b == focused_.get());
    }
}

void UiSystem::update() {
    layout_.forget();
    // A capture ends with its finger, or when its widget is destroyed or leaves the screen.
    for (auto it = captures_.begin(); it != captures_.end();) {
        Joystick* joystick = it->second.joystick.get();
        Button* button = it->second.button.get();
        GameObject* widget = joystick ? &joystick->gameObject() : button ? &button->gameObject() : nullptr;
        bool live = input_.pointer(it->first) && widget && nodeOf(*widget) &&
                    (!joystick || joystick->pointer() == it->first);
        if (live) {
            ++it;
            continue;
        }
        if (joystick && joystick->pointer() == it->first) joystick->release();
        it = captures_.erase(it);
    }

    pointers_.assign(input_.pointers().begin(), input_.pointers().end());
    for (const Pointer& p : pointers_) {
        if (p.began) pointerBegan(p);
        auto it = captures_.find(p.id);
        if (it == captures_.end()) continue;
        pointerHeld(p, it->second);
        if (p.ended) {
            pointerEnded(p, it->second);
            captures_.erase(p.id);
        }
    }

    keys();
    holds();
    for (const UiNode& n : layout_.widgets())
        if (n.joystick && !n.joystick->held())
            n.joystick->setDeviceAxes(n.joystick->devices == "aim" ? input_.rightStick() : input_.moveAxes());
    hover();
    updateLooks();
}

void UiSystem::draw(Renderer& renderer) {
    SpriteLibrary* sprites = world_.service<SpriteLibrary>();
    for (Canvas* canvas : layout_.rootCanvases()) canvas->draw(renderer, sprites, device_, drawNodes_);
}

}  // namespace pb
