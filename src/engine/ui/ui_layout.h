#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/canvas.h"

namespace pb {

class World;

// The UI's layout, kept from frame to frame. The walk over the canvases' hierarchy is done again
// only once the world reports a change to an object it took in (see World::watch) or the canvases
// on screen change; the widgets' places, which their transforms, shakes and buttons move from frame
// to frame, are worked out when first asked for after each forget().
class UiLayout {
public:
    explicit UiLayout(World& world) : world_(world) {}
    UiLayout(const UiLayout&) = delete;
    UiLayout& operator=(const UiLayout&) = delete;

    // Whatever places depend on may have moved (a new frame, a click that showed a panel).
    void forget() { listed_ = placed_ = false; }
    // The widgets on screen, in drawing order (what lies under a modal canvas is left out): their
    // objects, buttons and joysticks. Their places are those of the last placed(), if any.
    const std::vector<UiNode>& widgets();
    // The same widgets with their places on a screen of this size.
    const std::vector<UiNode>& placed(Vec2 screen, const Insets& device);
    // Whether a modal canvas is on screen.
    bool modalShown() {
        widgets();
        return modalShown_;
    }
    // The canvases that are no other canvas's part, in drawing order; kept until the next call.
    const std::vector<Canvas*>& rootCanvases();

private:
    // Walks `canvases` into `entries_` and watches what it took in.
    void collect(const std::vector<Canvas*>& canvases);

    World& world_;
    std::vector<Canvas*> canvases_;
    // The root canvases as last walked, their entries one after another, and where each one's
    // start (with the end after the last).
    std::vector<Canvas*> collected_;
    std::vector<UiEntry> entries_;
    std::vector<size_t> starts_;
    uint64_t changesSeen_ = 0;
    size_t shownFrom_ = 0;  // the first canvas on screen: the topmost modal one, or the bottom one
    bool modalShown_ = false;
    std::vector<UiNode> nodes_;
    bool listed_ = false;
    bool placed_ = false;
    Vec2 placedFor_{};
    Insets placedInside_{};
};

}  // namespace pb
