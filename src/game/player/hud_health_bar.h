#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Slider;
class Text;

// The HUD's display of the player's health: a slider, and a label with the slider's value in digits.
class healthBar : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Text> barText;

    void SetMaxHealth(int health);
    // The slider keeps the shown value inside its range, so health below zero shows as 0.
    void SetHealth(int health);

    void Update() override;

    static void describe(TypeBuilder<healthBar>& t);
};

}  // namespace pb
