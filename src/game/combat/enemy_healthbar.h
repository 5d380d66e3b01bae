#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace pb {

template <class T>
class TypeBuilder;

// The health slider over an enemy or an ally. It shows itself only while the health is below a
// fixed 100, whatever the owner's maximum: a full-health default enemy keeps its bar as placed.
class enemyHealthbar : public Behaviour {
public:
    static constexpr int kShownBelow = 100;

    Ref<Slider> slider;

    void SetMaxHealth(int health);
    void SetHealth(int health);

    static void describe(TypeBuilder<enemyHealthbar>& t);
};

}  // namespace pb
