#pragma once

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// A button's proceed or back sound, played through the effect registry: quick presses overlap.
class uiSound final : public Behaviour {
public:
    void proceedSound();
    void backSound();

    static void describe(TypeBuilder<uiSound>& t);
};

// Gives the button on its object the proceed (or, with `back`, the back) sound of the object's
// `uiSound` on every press, whatever the button's own bindings are: the menu button templates carry
// it, so each copy sounds without naming the sound in its bindings.
class pressSound final : public Behaviour {
public:
    bool back = false;

    void Awake() override;

    static void describe(TypeBuilder<pressSound>& t);
};

}  // namespace pb
