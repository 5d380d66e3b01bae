#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/edge_glow.h"
#include "engine/ui/edge_pointers.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_shake.h"
#include "engine/ui/ui_style.h"

namespace pb {

namespace {

// Moves `rect` (keeping its size) so it lies inside `area`, or starts at its top left when too big.
ScreenRect keepInside(ScreenRect rect, const ScreenRect& area) {
    auto fit = [](float pos, float size, float lo, float span) {
        return size >= span ? lo : std::clamp(pos, lo, lo + span - size);
    };
    rect.x = fit(rect.x, rect.w, area.x, area.w);
    rect.y = fit(rect.y, rect.h, area.y, area.h);
    return rect;
}

// The part of `rect` inside the safe area; all of it when none of it is.
ScreenRect safePart(const ScreenRect& rect, const ScreenRect& safe) {
    float left = std::max(rect.x, safe.x), top = std::max(rect.y, safe.y);
    float right = std::min(rect.x + rect.w, safe.x + safe.w),
          bottom = std::min(rect.y + rect.h, safe.y + safe.h);
    if (right <= left || bottom <= top) return rect;
    return {left, top, right - left, bottom - top};
}

}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("sortOrder", &Canvas::sortOrder)
        .field("modal", &Canvas::modal);
}

float Canvas::scaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending in log space keeps a screen twice as wide and half as high at scale 1.
    float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

ScreenRect Canvas::safeRect(Vec2 screen, const Insets& device) const {
    Insets s{std::max(safeArea_.left, device.left), std::max(safeArea_.top, device.top),
             std::max(safeArea_.right, device.right), std::max(safeArea_.bottom, device.bottom)};
    return {s.left, s.top, std::max(0.0f, screen.x - s.left - s.right),
            std::max(0.0f, screen.y - s.top - s.bottom)};
}

std::vector<UiNode> Canvas::layout(Vec2 screen, const Insets& device) const {
    std::vector<UiNode> out;
    layoutInto(screen, device, out);
    return out;
}

void Canvas::layoutInto(Vec2 screen, const Insets& device, std::vector<UiNode>& out) const {
    GameObject& root = gameObject();
    if (!root.activeInHierarchy()) return;
    float scale = scaleFor(screen);
    ScreenRect full{0, 0, screen.x, screen.y};
    out.push_back(UiNode{&gameObject(), full, full, scale, false, root.GetComponent<Button>(),
                         root.GetComponent<Joystick>()});
    layoutChildren(root, full, false, scale, safeRect(screen, device), out);
}

namespace {

// The components that shape an object's layout, taken in one walk over its components (the first
// of each kind, as GetComponent finds).
struct LayoutParts {
    RectTransform* transform = nullptr;
    UiShake* shake = nullptr;
    bool edgePointers = false;
    Button* button = nullptr;
    Joystick* joystick = nullptr;

    explicit LayoutParts(const GameObject& object) {
        static const TypeId rectType = typeIdOf<RectTransform>(), shakeType = typeIdOf<UiShake>(),
                            pointersType = typeIdOf<EdgePointers>(), buttonType = typeIdOf<Button>(),
                            joystickType = typeIdOf<Joystick>();
        for (const auto& c : object.components()) {
            const TypeId type = c->typeId();
            if (type == rectType && !transform)
                transform = static_cast<RectTransform*>(c.get());
            else if (type == shakeType && !shake)
                shake = static_cast<UiShake*>(c.get());
            else if (type == pointersType)
                edgePointers = true;
            else if (type == buttonType && !button)
                button = static_cast<Button*>(c.get());
            else if (type == joystickType && !joystick)
                joystick = static_cast<Joystick*>(c.get());
        }
    }
};

}  // namespace

void Canvas::layoutChildren(const GameObject& parent, const ScreenRect& parentRect, bool dimmed, float scale,
                            const ScreenRect& safe, std::vector<UiNode>& out) const {
    for (GameObject* child : parent.children()) {
        if (!child->activeSelf()) continue;
        const LayoutParts parts(*child);
        const RectTransform* transform = parts.transform;
        // A layer stretched over the whole of its parent (a backdrop, a group) runs to the edges; any
        // other widget keeps to the safe part of its parent, so a panel in a corner clears the notch.
        const bool layer =
            !transform || (transform->anchorMin == Vec2{0, 0} && transform->anchorMax == Vec2{1, 1});
        ScreenRect rect = transform
                              ? transform->resolve(layer ? parentRect : safePart(parentRect, safe), scale)
                              : parentRect;
        const float inner = transform ? scale * transform->ownScale() : scale;
        if (parts.shake) rect.x += parts.shake->offset() * scale;
        // Arrows at the edge point from inside the safe area, clear of a notch.
        if (parts.edgePointers) rect = intersection(rect, safe);
        ScreenRect hit = rect;
        bool dim = dimmed;
        Button* button = parts.button;
        Joystick* joystick = parts.joystick;
        if (button || joystick) {
            rect = keepInside(rect, safe);
            float minimum = (button ? button->minimumTouchSize : joystick->minimumTouchSize) * inner;
            hit = atLeast(rect, minimum);
        }
        if (button && (!button->interactable || button->greyed())) dim = true;
        out.push_back(UiNode{child, rect, hit, inner, dim, button, joystick});
        layoutChildren(*child, rect, dim, inner, safe, out);
    }
}

void Canvas::draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device) const {
    std::vector<UiNode> nodes;
    draw(renderer, sprites, device, nodes);
}

void Canvas::draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device,
                  std::vector<UiNode>& scratch) const {
    scratch.clear();
    layoutInto({float(renderer.width()), float(renderer.height())}, device, scratch);
    for (const UiNode& node : scratch) drawNode(node, renderer, sprites);
}

void drawNode(const UiNode& node, Renderer& renderer, SpriteLibrary* sprites) {
    const GameObject& o = *node.object;
    UiDrawContext ctx{renderer, sprites, node.scale, node.dimmed};
    auto* image = o.GetComponent<Image>();
    if (auto* button = o.GetComponent<Button>())
        button->draw(ctx, node.rect, image);
    else if (image)
        image->draw(ctx, node.rect);
    if (auto* slider = o.GetComponent<Slider>()) slider->draw(ctx, node.rect);
    if (auto* joystick = o.GetComponent<Joystick>()) joystick->draw(ctx, node.rect);
    if (auto* glow = o.GetComponent<EdgeGlow>()) glow->draw(ctx, node.rect);
    if (auto* pointers = o.GetComponent<EdgePointers>()) pointers->draw(ctx, node.rect);
    if (auto* text = o.GetComponent<Text>()) text->draw(ctx, node.rect);
    if (auto* rich = o.GetComponent<RichText>()) rich->draw(ctx, node.rect);
}

}  // namespace pb
