#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace pb::test {

// A world with a canvas at its reference size (one reference pixel is one screen pixel), an event
// system on the object tagged "Event", and input routed through a UiSystem the way the app does it.
struct UiWorld {
    explicit UiWorld(Vec2 screen = {1920, 1080}) : ui(world, input) {
        input.setDisplay(screen, screen);
        canvasObject = &world.CreateObject("canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        GameObject& e = world.CreateObject("EventSystem");
        e.setTag("Event");
        events = &e.AddComponent<EventSystem>();
    }

    // An object under `parent` (the canvas by default) with a RectTransform anchored at `anchor`,
    // centred on it plus `offset`, `size` reference pixels big.
    GameObject& widget(const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent ? parent : canvasObject);
        auto& t = o.AddComponent<RectTransform>();
        t.anchorMin = t.anchorMax = anchor;
        t.anchoredPosition = offset;
        t.sizeDelta = size;
        return o;
    }
    Button& button(const std::string& name, Vec2 centre, Vec2 size = {200, 100},
                   GameObject* parent = nullptr) {
        return widget(name, {0, 0}, centre, size, parent).AddComponent<Button>();
    }

    // The screen point of a canvas position given y up from the bottom left (how widgets are placed).
    Vec2 screenPoint(Vec2 canvasPoint) const { return {canvasPoint.x, input.screenSize().y - canvasPoint.y}; }

    // One frame as the app runs it: input already fed, then the UI, then the world.
    void frame() {
        ui.update();
        world.step(1.0f / 60);
        input.beginFrame();
    }
    void tap(int64_t finger, Vec2 canvasPoint) {
        input.touchDown(finger, screenPoint(canvasPoint));
        input.touchUp(finger, screenPoint(canvasPoint));
        frame();
    }

    World world;
    InputState input;
    UiSystem ui;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace pb::test
