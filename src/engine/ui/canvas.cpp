#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_pass.h"
#include "engine/render/screen_footprint.h"
#include "engine/ui/button.h"
#include "engine/ui/edge_glow.h"
#include "engine/ui/edge_pointers.h"
#include "engine/ui/floating_numbers.h"
#include "engine/ui/guide_arrow.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/panel.h"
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
        // With an area from 50 spanning 1000, a widget 200 wide at 900 moves back to 850. The size
        // test comes first because std::clamp needs its lower bound not to exceed the upper one.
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
    // Rectangles that miss each other give a right edge at or before the left one, which would
    // otherwise become a zero or negative size.
    if (right <= left || bottom <= top) return rect;
    return {left, top, right - left, bottom - top};
}

}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("sortOrder", &Canvas::sortOrder)
        .field("modal", &Canvas::modal)
        .field("fadeOver", &Canvas::fadeOver);
}

float Canvas::scaleFor(Vec2 screen) const {
    // Scale 1 stands in where a ratio would divide by zero or have no logarithm, as with a window
    // of no height.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // For a 1920 x 1080 reference, a 2400 x 1080 screen gives min(1.25, 1) = 1 and a 1440 x 1080
    // one gives min(0.75, 1) = 0.75.
    if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending in log space keeps a screen twice as wide and half as high at scale 1.
    float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.5f, 0.0f, 1.0f);
    // A 3840 x 540 screen against 1920 x 1080 has logarithms 1 and -1; a match of 0.5 lands on 0,
    // and exp2(0) is 1. A plain average of the ratios 2 and 0.5 would give 1.25.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

ScreenRect Canvas::safeRect(Vec2 screen, const Insets& device) const {
    // The wider margin wins on each side and the two are not added: 40 here and 60 from the device
    // leave 60.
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
    // Clearing keeps the list's capacity, so later layouts of a similar size need no new memory.
    // The list is shared by the layouts of this canvas, so two must not run at once.
    scratch_.clear();
    collectInto(scratch_);
    const size_t first = out.size();
    out.resize(first + scratch_.size());
    // Only the newly added part is passed on, because the parent indexes count from this canvas's
    // root and not from the start of `out`.
    place(scratch_, screen, device, std::span(out).subspan(first));
}

void Canvas::collectInto(std::vector<UiEntry>& out) const {
    GameObject& root = gameObject();
    // The root is tested through its whole ancestry. Below it activeSelf is enough, since the walk
    // only goes down through objects already found active.
    if (!root.activeInHierarchy()) return;
    const size_t first = out.size();
    UiEntry entry;
    entry.object = &root;
    entry.button = root.GetComponent<Button>();
    entry.joystick = root.GetComponent<Joystick>();
    out.push_back(entry);
    collectChildren(root, 0, first, out);
}

// Parents are named by their place among the canvas's own entries, which start at `first`.
void Canvas::collectChildren(const GameObject& parent, uint32_t parentIndex, size_t first,
                             std::vector<UiEntry>& out) const {
    static const TypeId rectType = typeIdOf<RectTransform>(), shakeType = typeIdOf<UiShake>(),
                        pointersType = typeIdOf<EdgePointers>(), buttonType = typeIdOf<Button>(),
                        joystickType = typeIdOf<Joystick>();
    for (GameObject* child : parent.children()) {
        // Skipping the child here leaves out everything under it too.
        if (!child->activeSelf()) continue;
        // The first of each kind, as GetComponent finds it, in one walk over the components.
        UiEntry entry;
        entry.object = child;
        entry.parent = parentIndex;
        for (const auto& c : child->components()) {
            const TypeId type = c->typeId();
            if (type == rectType && !entry.transform)
                entry.transform = static_cast<const RectTransform*>(c.get());
            else if (type == shakeType && !entry.shake)
                entry.shake = static_cast<const UiShake*>(c.get());
            else if (type == pointersType)
                entry.edgePointers = true;
            else if (type == buttonType && !entry.button)
                entry.button = static_cast<Button*>(c.get());
            else if (type == joystickType && !entry.joystick)
                entry.joystick = static_cast<Joystick*>(c.get());
        }
        // Taken before the push, so it is the place the entry is about to get. If `out` already
        // held 10 entries, `first` is 10, the root is 0 and its first child is 1.
        const uint32_t index = uint32_t(out.size() - first);
        out.push_back(entry);
        collectChildren(*child, index, first, out);
    }
}

void Canvas::place(std::span<const UiEntry> entries, Vec2 screen, const Insets& device,
                   std::span<UiNode> nodes) const {
    const float scale = scaleFor(screen);
    const ScreenRect full{0, 0, screen.x, screen.y};
    const ScreenRect safe = safeRect(screen, device);
    // A parent comes before its children, so its node is placed by then.
    for (size_t i = 0; i < entries.size() && i < nodes.size(); ++i) {
        const UiEntry& entry = entries[i];
        if (entry.parent == UiEntry::kNoParent) {
            // The root fills the whole screen, unsafe margins included, so that layers stretched
            // over it can reach the edges.
            nodes[i] = UiNode{entry.object, full, full, scale, false, entry.button, entry.joystick};
            continue;
        }
        const UiNode& parent = nodes[entry.parent];
        const RectTransform* transform = entry.transform;
        // A layer stretched over the whole of its parent (a backdrop, a group) runs to the edges; any
        // other widget keeps to the safe part of its parent, so a panel in a corner clears the notch.
        const bool layer =
            !transform || (transform->anchorMin == Vec2{0, 0} && transform->anchorMax == Vec2{1, 1});
        ScreenRect rect =
            transform ? transform->resolve(layer ? parent.rect : safePart(parent.rect, safe), parent.scale)
                      : parent.rect;
        // The widget's own scale reaches its contents and children but not the scale its own place
        // is resolved with: under a parent at 1.5, an own scale of 2 resolves with 1.5 and hands
        // on 3.
        const float inner = transform ? parent.scale * transform->ownScale() : parent.scale;
        // Applied before the node is stored, so the children, placed from this rectangle, shake
        // along.
        if (entry.shake) rect.x += entry.shake->offset() * parent.scale;
        // Arrows at the edge point from inside the safe area, clear of a notch.
        if (entry.edgePointers) rect = intersection(rect, safe);
        ScreenRect hit = rect;
        bool dim = parent.dimmed;
        Button* button = entry.button;
        Joystick* joystick = entry.joystick;
        if (button || joystick) {
            // Comes after the shake, so a shaking button or joystick still stops at the safe
            // area's edge. The touch area is then taken from the final place: a minimum of 100 at
            // scale 1.5 asks for 150 pixels.
            rect = keepInside(rect, safe);
            float minimum = (button ? button->minimumTouchSize : joystick->minimumTouchSize) * inner;
            hit = atLeast(rect, minimum);
        }
        // Dimming starts from the parent's and is only ever switched on here, so an enabled button
        // inside a disabled one is still drawn dimmed.
        if (button && (!button->interactable || button->greyed())) dim = true;
        nodes[i] = UiNode{entry.object, rect, hit, inner, dim, button, joystick};
    }
}

void Canvas::draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device) const {
    std::vector<UiNode> nodes;
    draw(renderer, sprites, device, nodes);
}

void Canvas::draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device,
                  std::vector<UiNode>& scratch) const {
    scratch.clear();
    const Vec2 screen{float(renderer.width()), float(renderer.height())};
    layoutInto(screen, device, scratch);
    fadeOverWorld(screen, sprites, scratch);
    for (size_t i = 0; i < scratch.size(); ++i) drawNode(scratch[i], renderer, sprites, fades_[i], widgets_);
}

void Canvas::fadeOverWorld(Vec2 screen, SpriteLibrary* sprites, std::span<const UiNode> nodes) const {
    // Enough to see an enemy through a panel, not so much that the panel stops reading as one.
    constexpr float kSeeThrough = 0.4f;
    fades_.assign(nodes.size(), 1.0f);
    widgets_.clear();
    for (const UiNode& node : nodes)
        if (standsOverWorld(node, screen)) widgets_.push_back(node.rect);
    below_.clear();
    const CameraView view = cameraViewOf(world(), screen);
    for (const std::string& tag : fadeOver)
        for (GameObject* object : world().tagged(tag))
            if (!object->destroyRequested())
                below_.push_back(screenFootprint(*object, view, screen, sprites));
    if (below_.empty()) return;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A backdrop or an open shop is looked at for itself, not past.
        if (!standsOverWorld(nodes[i], screen)) continue;
        for (const ScreenRect& b : below_)
            if (overlaps(nodes[i].rect, b)) {
                fades_[i] = kSeeThrough;
                break;
            }
    }
}

bool standsOverWorld(const UiNode& node, Vec2 screen) {
    const ScreenRect& r = node.rect;
    if (r.w <= 0 || r.h <= 0 || r.w * r.h * 4 > screen.x * screen.y) return false;
    const GameObject& o = *node.object;
    // A panel opened over the world (a shop, a pause menu, a level's end) is looked at instead of it.
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<Panel>()) return false;
    if (node.button || node.joystick || o.GetComponent<Slider>()) return true;
    if (const auto* image = o.GetComponent<Image>(); image && (image->color.a > 0 || !image->sprite.empty()))
        return true;
    const auto* text = o.GetComponent<Text>();
    const auto* rich = o.GetComponent<RichText>();
    return (text && !text->text.empty()) || (rich && !rich->text.empty());
}

void drawNode(const UiNode& node, Renderer& renderer, SpriteLibrary* sprites, float fade,
              std::span<const ScreenRect> widgets) {
    const GameObject& o = *node.object;
    UiDrawContext ctx{renderer, sprites, node.scale, node.dimmed, fade};
    auto* image = o.GetComponent<Image>();
    if (auto* button = o.GetComponent<Button>())
        button->draw(ctx, node.rect, image);
    else if (image)
        image->draw(ctx, node.rect);
    if (auto* slider = o.GetComponent<Slider>()) slider->draw(ctx, node.rect);
    if (auto* joystick = o.GetComponent<Joystick>()) joystick->draw(ctx, node.rect);
    if (auto* glow = o.GetComponent<EdgeGlow>()) glow->draw(ctx, node.rect);
    if (auto* pointers = o.GetComponent<EdgePointers>()) pointers->draw(ctx, node.rect, widgets);
    if (auto* guide = o.GetComponent<GuideArrow>()) guide->draw(ctx, node.rect);
    if (auto* numbers = o.GetComponent<FloatingNumbers>()) numbers->draw(ctx, node.rect);
    if (auto* text = o.GetComponent<Text>()) text->draw(ctx, node.rect);
    if (auto* rich = o.GetComponent<RichText>()) rich->draw(ctx, node.rect);
}

}  // namespace pb
