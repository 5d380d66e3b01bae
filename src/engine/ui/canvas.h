#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

template <class T>
class TypeBuilder;
class GameObject;
class SpriteLibrary;

// Screen-edge margins in pixels that the device keeps for itself (a notch, rounded corners).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// One laid-out object of a canvas.
struct UiNode {
    GameObject* object = nullptr;
    ScreenRect rect{};     // where it draws, in pixels
    ScreenRect hitRect{};  // where a touch finds it: interactive widgets reach at least their minimum size
    float scale = 1;       // the canvas's reference-to-pixel factor
    bool dimmed = false;   // inside (or being) a button that cannot be pressed
};

// The root of a screen-space UI. Its widgets are laid out in reference pixels (a landscape phone,
// 1920 x 1080) and scaled to the screen by a blend of the width and height ratios, as a phone UI is
// made for one shape and shown on many. Buttons and joysticks are kept inside the safe area; panels
// and backdrops may run to the edges.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortOrder = 0;                // higher canvases draw later and are touched first
    // While a modal canvas is on screen, only it and the canvases above it take input.
    bool modal = false;

    float scaleFor(Vec2 screen) const;
    // This canvas's own margins; the device's (given to layout) apply as well, whichever is wider.
    void setSafeAreaInsets(Insets pixels) { safeArea_ = pixels; }
    Insets safeAreaInsets() const { return safeArea_; }
    ScreenRect safeRect(Vec2 screen, const Insets& device = {}) const;

    // The canvas's object and every active object under it, in hierarchy order (a parent before its
    // children, children in order), so later nodes draw over earlier ones.
    std::vector<UiNode> layout(Vec2 screen, const Insets& device = {}) const;
    // The UI draw pass: lays the canvas out for the renderer's size and draws each node's widgets.
    void draw(Renderer& renderer, SpriteLibrary* sprites, const Insets& device = {}) const;

    static void describe(TypeBuilder<Canvas>& t);

private:
    void layoutChildren(const GameObject& parent, const ScreenRect& parentRect, bool dimmed, float scale,
                        const ScreenRect& safe, std::vector<UiNode>& out) const;
    Insets safeArea_{};
};

// Draws the widgets on one node's object: face (button or image), slider, joystick, then labels.
void drawNode(const UiNode& node, Renderer& renderer, SpriteLibrary* sprites);

}  // namespace pb
