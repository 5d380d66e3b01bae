#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/render_pass.h"
#include "engine/ui/notice_banner.h"
#include "engine/ui/ui_system.h"

namespace pb {

class GameHost;
class HeadlessRenderer;
class Renderer;
class World;

// Something that plays through the same inputs a player has (an autopilot, a replay): each frame,
// before the UI routes the input, it may press keys, move sticks and touch the screen. It may read
// the world as a player reads the screen, but never change it.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void drive(const World& world, InputState& input) = 0;
};

// Something that watches the frames go by without taking part (a recorder, a state sampler).
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // The frame's input once the devices and the driver have fed it, before the UI or the world reads it.
    virtual void inputGathered(const World&, const InputState&) {}
    // The world once the frame is over.
    virtual void frameEnded(const World&) {}
};

// What stands between the player and the world, the same in a window, headless and in tests: the
// input state (fed by SDL events in a window, by synthetic events from tests and the pilot), the UI
// that routes it, and the renderer the frame is drawn with. `frame` is the game's one frame.
struct Frontend {
    // Without a renderer nothing asks for pictures (headless runs), so frames are not drawn; a test
    // that turns `drawing` on has them drawn with a renderer that only counts.
    explicit Frontend(GameHost& host, Renderer* renderer = nullptr);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // One frame of the game, with the input of the window's events (or a test's presses) gathered.
    void frame(float realDeltaTime);
    // The window lost focus or the app went to the background: a running level pauses.
    void focusLost();

    Renderer& renderer() { return *renderer_; }

    GameHost& host;
    InputState input;
    UiSystem ui;
    InputDriver* driver = nullptr;
    // Off skips drawing (the world still steps): a screenshot run draws only the frames it keeps.
    // On from the start when a renderer is given.
    bool drawing;
    // Draws over the margins of a letterboxed screen (a portrait one) once the frame is drawn in its
    // band: `output` is the whole screen, `view` the band the game is shown in.
    std::function<void(Renderer&, const ScreenRect& output, const ScreenRect& view)> drawMargins;
    std::vector<FrameObserver*> observers;
    // What the saved settings and the services have to tell the player, drawn over the UI.
    NoticeBanner notice;
    // Seconds of wall time from a fixed moment. The delayed settings write runs on it rather than on
    // the game's clock, which a headless run drives many times faster than real time.
    std::function<double()> wallClock;

private:
    std::unique_ptr<HeadlessRenderer> ownRenderer_;
    Renderer* renderer_;
    RenderPass pass_;
    std::optional<double> lastWallTime_;
};

}  // namespace pb
