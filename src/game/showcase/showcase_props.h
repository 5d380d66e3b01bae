#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Props of the showcase scene, the one screen that shows every kind of sprite and widget at work.

// Circles a centre point, turning to face where it goes.
class Orbiter : public Behaviour {
public:
    Vec2 centre{};
    float radius = 3;
    float degreesPerSecond = 45;
    float phase = 0;  // degrees

    void Update() override;
    static void describe(TypeBuilder<Orbiter>& t);
};

// Walks its object with an on-screen joystick (and so with the keys and gamepad that feed it).
class JoystickWalker : public Behaviour {
public:
    Ref<Joystick> joystick;
    float speed = 4;

    void Update() override;
    static void describe(TypeBuilder<JoystickWalker>& t);
};

// Keeps the showcase's widgets moving and answers its buttons.
class ShowcaseDirector : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Image> fill;
    Ref<Text> counter;
    int presses = 0;
    float shakeEvery = 4;  // seconds between the scene's own shakes; 0 for none

    void Start() override;
    void Update() override;
    void Shake();
    void Press();
    static void describe(TypeBuilder<ShowcaseDirector>& t);
};

}  // namespace pb

namespace pb {

// A menu button's way to another scene by name, at the end of the frame.
class SceneLink : public Behaviour {
public:
    void Open(const std::string& scene);
    static void describe(TypeBuilder<SceneLink>& t);
};

}  // namespace pb
