/*
 * Runs a button's presses and holds, turns its key and pad names into codes, and draws its face.
 * `Click` copies listeners and bindings into scratch lists, then runs the early listeners, the
 * bindings and the late listeners, or just the refusal listeners when the button is not
 * interactable. `Hold` repeats only the `onHold` bindings. The hover, press, focus and chosen
 * flags are set through the header's setters and read here by the colour and drawing methods.
 */
#include "engine/ui/button.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/scratch.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace pb {

namespace {
// Where a press copies the bindings it runs, which those may change as they run.
Scratch<Binding>& bindingsScratch() {
    // One per thread, shared by all buttons on it, so repeated presses can reuse its storage.
    static thread_local Scratch<Binding> scratch;
    return scratch;
}
}  // namespace

// A member and not a free function like `bindingsScratch`, because `Listener` is a private type.
Scratch<Button::Listener>& Button::listenersScratch() {
    static thread_local Scratch<Listener> scratch;
    return scratch;
}

// Only the authored fields are registered; run-time state such as listeners, focus and chosen is
// not.
void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onHold", &Button::onHold)
        .field("key", &Button::key, NameKind::Key)
        .field("padButton", &Button::padButton, NameKind::PadButton)
        .field("color", &Button::color)
        .field("round", &Button::round)
        .field("cornerRadius", &Button::cornerRadius)
        .field("minimumTouchSize", &Button::minimumTouchSize)
        .operation("Press", &Button::Press)
        .operation("Focus", &Button::Focus);
}

Button::ListenerId Button::addListener(std::function<void()> listener, Listen when) {
    // Ids start at 1 and are not used again, even after `RemoveAllListeners`, so an old id cannot
    // remove a newer listener.
    ListenerId id = nextListener_++;
    listeners_.push_back({id, when, std::move(listener)});
    return id;
}

void Button::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::run(const std::vector<Listener>& listeners, Listen when) {
    // An empty function is skipped, since calling one would throw.
    for (const Listener& l : listeners)
        if (l.when == when && l.call) l.call();
}

bool Button::Click() {
    // An inactive button does not even run its refusal listeners.
    if (!gameObject().activeInHierarchy()) return false;
    // A call may add or remove listeners, or switch this button off; the press still runs what was
    // bound when it began.
    auto listeners = listenersScratch().take();
    listeners->assign(listeners_.begin(), listeners_.end());
    // Read once: a listener that switches `interactable` off during the press does not stop the
    // bindings that follow.
    if (!interactable) {
        run(*listeners, Listen::refused);
        return false;
    }
    // Selected before any listener or binding runs, so they already find this button as the
    // selected object.
    if (auto* events = world().FindObjectOfType<EventSystem>()) events->SetSelectedGameObject(&gameObject());
    auto bindings = bindingsScratch().take();
    bindings->assign(onClick.begin(), onClick.end());
    run(*listeners, Listen::beforeBindings);
    for (const Binding& b : *bindings) b.invoke();
    run(*listeners, Listen::afterBindings);
    return true;
}

void Button::Hold() {
    if (!interactable || !gameObject().activeInHierarchy()) return;
    // Every frame the button is held: the copy goes into a kept list.
    auto bindings = bindingsScratch().take();
    bindings->assign(onHold.begin(), onHold.end());
    for (const Binding& b : *bindings) b.invoke();
}

void Button::onAttached() {
    // Up to four listeners then fit without another allocation; a fifth makes the list grow.
    listeners_.reserve(kListenersKept);
}

void Button::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) held_ = false;
}

int Button::keyCode() const {
    // The name is looked up again only when `key` changes, so a wrong name is logged once and not
    // at every query. The flag makes the first call look up even an empty key, which equals the
    // initial `resolvedKey_`.
    if (!keyResolved_ || resolvedKey_ != key) {
        keyResolved_ = true;
        resolvedKey_ = key;
        keyCode_ = InputState::keyCode(key);
        if (keyCode_ < 0 && !key.empty())
            spdlog::warn("button '{}': no key is called '{}'", gameObject().name(), key);
    }
    return keyCode_;
}

int Button::padButtonCode() const {
    if (!padResolved_ || resolvedPad_ != padButton) {
        padResolved_ = true;
        resolvedPad_ = padButton;
        auto b = padButtonFromName(padButton);
        // -1 stands for no button, both for an empty name and for an unknown one.
        padCode_ = b ? int(*b) : -1;
        if (!b && !padButton.empty())
            spdlog::warn("button '{}': no gamepad button is called '{}'", gameObject().name(), padButton);
    }
    return padCode_;
}

Color Button::stateTint() const {
    // White leaves the image's own colours as they are. Press is tested before hover, so a button
    // that is both looks pressed.
    if (!interactable) return {1, 1, 1, 1};
    if (pressed_) return {0.72f, 0.72f, 0.72f, 1};
    if (hovered_) return {0.9f, 0.9f, 0.9f, 1};
    return {1, 1, 1, 1};
}

Color Button::faceColor() const {
    if (!interactable) return color;
    if (pressed_) return darker(color, 0.28f);
    // A chosen face is already lightened by 0.3, so hovering takes it to 0.4 to stay visible; an
    // ordinary one goes from 0 to 0.15.
    if (hovered_) return lighter(color, chosen_ ? 0.4f : 0.15f);
    return chosen_ ? lighter(color, 0.3f) : color;
}

void Button::draw(const UiDrawContext& ctx, const ScreenRect& rect, Image* face) const {
    // The chosen frame sits inside the focus ring, so a selector can show both.
    const float frame = chosen_ ? ui_style::kChosenFrame * ctx.scale : 0;
    // Everything is painted from the outside in, each shape covering the middle of the last. At
    // scale 2 an unchosen button shows a focus ring 8 wide; a chosen one has the ring moved out by
    // the width of its frame.
    const float ring = 4 * ctx.scale + frame;
    if (round) {
        Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
        float radius = std::min(rect.w, rect.h) / 2;
        if (focused_) ctx.renderer.drawScreenCircle(centre, radius + ring, ui_style::kFocus);
        if (chosen_) ctx.renderer.drawScreenCircle(centre, radius + frame, ui_style::kChosen);
        if (face) {
            face->draw(ctx, rect, stateTint());
            return;
        }
        // The border is a full disc, and the smaller face disc over it leaves just its rim
        // showing.
        ctx.renderer.drawScreenCircle(centre, radius, ctx.tint(ui_style::kPanelBorder));
        ctx.renderer.drawScreenCircle(centre, radius - ui_style::kBorderWidth * ctx.scale,
                                      ctx.tint(faceColor()));
        return;
    }
    // Capped at half the shorter side: a scaled radius of 30 on a rect 100 by 40 becomes 20,
    // giving round ends. The ring and frame add their width to the radius as well, which keeps
    // their corners parallel to the face's.
    float radius = std::min(cornerRadius * ctx.scale, std::min(rect.w, rect.h) / 2);
    if (focused_)
        ctx.renderer.drawScreenPanel({rect.x - ring, rect.y - ring, rect.w + 2 * ring, rect.h + 2 * ring},
                                     radius + ring, ui_style::kFocus, 0, {});
    if (chosen_)
        ctx.renderer.drawScreenPanel({rect.x - frame, rect.y - frame, rect.w + 2 * frame, rect.h + 2 * frame},
                                     radius + frame, ui_style::kChosen, 0, {});
    if (face) {
        face->draw(ctx, rect, stateTint());
        return;
    }
    ctx.renderer.drawScreenPanel(rect, radius, ctx.tint(faceColor()), ui_style::kBorderWidth * ctx.scale,
                                 ctx.tint(ui_style::kPanelBorder));
}

void Button::Focus() {
    // Does nothing in a world without a UI system.
    if (UiSystem* ui = world().service<UiSystem>()) ui->focus(*this);
}

}  // namespace pb
