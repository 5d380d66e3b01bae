#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

template <class T>
class TypeBuilder;
class Button;
class GameObject;
class Joystick;
class SpriteLibrary;

// Screen-edge margins in pixels that the device keeps for itself (a notch, rounded corners).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

// One laid-out object of a canvas.
struct UiNode {
    GameObject* object = nullptr;
    ScreenRect rect{};     // where it draws, in pixels
    ScreenRect hitRect{};  // where a touch finds it: interactive widgets reach at least their minimum size
    float scale = 1;  // reference to pixels: the canvas's factor times the widget's and its parents' scales
    bool dimmed = false;  // inside (or being) a button that cannot be pressed
    // The object's widgets that take input, found once as it is laid out.
    Button* button = nullptr;
    Joystick* joystick = nullptr;
};

class RectTransform;
class UiShake;

// An object of a canvas as the walk over its hierarchy finds it: what shapes its place, and which of
// the entries before it is its parent. Where it goes is worked out from these (UiNode), so a list of
// entries can be kept while the hierarchy stays as it is and placed again each frame.
struct UiEntry {
    static constexpr uint32_t kNoParent = ~0u;
    GameObject* object = nullptr;
    uint32_t parent = kNoParent;  // index in the same list; the canvas's own entry has none
    const RectTransform* transform = nullptr;
    const UiShake* shake = nullptr;
    bool edgePointers = false;
    Button* button = nullptr;
    Joystick* joystick = nullptr;
};

// The root of a screen-space UI. Its widgets are laid out in reference pixels (a landscape phone,
// 1920 x 1080) and scaled to the screen by a blend of the width and height ratios, as a phone UI is
// made for one shape and shown on many. Widgets lay out inside the safe area (clear of a notch),
// and buttons and joysticks are kept inside it whatever their offsets; only layers stretched over the
// whole of their parent (backdrops, groups) run to the edges.
//
// An expanding canvas instead scales by the ratio of the side that is shorter for its shape (the
// width on a squarer screen, the height on a longer one), so the canvas is never smaller than its
// reference in either direction: a layout that fits the reference, anchored to its edges, fits
// every screen from 4:3 to 21:9 without two widgets running into each other.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    bool expand = false;              // scale by the limiting side; the match is then unused
    int sortOrder = 0;                // higher canvases draw later and are touched first
    // While a modal canvas is on screen, only it and the canvases above it take input.
    bool modal = false;
    // Tags of the world's objects that a widget of this canvas (a HUD's panel or button) must not
    // hide: a widget with one of them under it draws its face see-through.
    std::vector<std::string> fadeOver;

    float scaleFor(Vec2 screen) const;
    // This canvas's own margins; the device's (given to layout) apply as well, whichever is wider.
    void setSafeAreaInsets(Insets pixels) { safeArea_ = pixels; }
    Insets safeAreaInsets() const { return safeArea_; }
    ScreenRect safeRect(Vec2 screen, const Insets& device = {}) const;

    // The canvas's object and every active object under it, in hierarchy order (a parent before its
    // children, children in order), so later nodes draw over earlier ones.
    std::vector<UiNode> layout(Vec2 screen, const Insets& device = {}) const;
    // The same nodes appended to `out`, which the frame's callers keep from frame to frame.
    void layoutInto(Vec2 screen, const Insets& device, std::vector<UiNode>& out) const;
    // Layout in two halves: the walk over the hierarchy appends the entries of the objects shown
    // (nothing when the canvas is not), and placing them fills one node for each entry, in order.
    // The entries hold as long as no object among them is shown, hidden, moved in the hierarchy,
    // given a component or removed; placing reads what moves from frame to frame.
    void collectInto(std::vector<UiEntry>& out) const;
    void place(std::span<const UiEntry> entries, Vec2 screen, const Insets& device,
               std::span<UiNode> nodes) const;
    // The UI draw pass: lays the canvas out for the renderer's size and draws each node's widgets.
    void draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device = {}) const;
    // As above, laying out into `scratch` (emptied first) rather than a list of its own.
    void draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device,
              std::vector<UiNode>& scratch) const;

    static void describe(TypeBuilder<Canvas>& t);

private:
    void collectChildren(const GameObject& parent, uint32_t parentIndex, size_t first,
                         std::vector<UiEntry>& out) const;
    // How see-through each node of the last layout draws: 1, or less with something under it.
    void fadeOverWorld(Vec2 screen, SpriteLibrary* sprites, std::span<const UiNode> nodes) const;

    Insets safeArea_{};
    mutable std::vector<ScreenRect> below_;
    mutable std::vector<ScreenRect> widgets_;
    mutable std::vector<float> fades_;
    // The walk's list for layoutInto, kept so that a frame's layout stays off the heap.
    mutable std::vector<UiEntry> scratch_;
};

// Whether a node stands over the world as a widget of the HUD: it draws something (a face, a
// joystick, a label), covers less than a quarter of the `screen`, unlike a backdrop or a layer,
// and is not part of a panel.
bool standsOverWorld(const UiNode& node, Vec2 screen);

// Draws the widgets on one node's object: face (button or image), slider, joystick, then labels;
// the faces at `fade` of their opacity. Arrows at the screen's edge keep off `widgets`.
void drawNode(const UiNode& node, Renderer& renderer, SpriteLibrary* sprites, float fade = 1,
              std::span<const ScreenRect> widgets = {});

}  // namespace pb
