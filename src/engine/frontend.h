#pragma once

#include <memory>
#include <vector>

#include "engine/platform/input.h"
#include "engine/ui/ui_system.h"

namespace pb {

class GameHost;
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

// What stands between the player and the world in both modes: the input state (fed by SDL events
// in a window, by synthetic events from tests and the pilot) and the UI that routes it. Headless
// runs use the same path, so a button pressed headless behaves exactly as one pressed on screen.
struct Frontend {
    explicit Frontend(GameHost& host);

    // One frame: input already gathered (the driver adds its own, the observers see the result),
    // the UI routes it, a back action (Escape, Android back, the gamepad's B) goes to every
    // behaviour with an "OnBack" operation, the world steps, the cameras follow, the observers see
    // the frame's end.
    void frame(float realDeltaTime);

    GameHost& host;
    InputState input;
    UiSystem ui;
    InputDriver* driver = nullptr;
    std::vector<FrameObserver*> observers;
};

}  // namespace pb
