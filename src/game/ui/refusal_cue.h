#pragma once

#include "engine/core/component.h"

namespace pb {

class GameObject;
template <class T>
class TypeBuilder;

// What a refused press sounds and looks like: the refusal buzz, and the button's UiShake (when it
// has one) shaking it sideways.
void cueRefusal(GameObject& button);

// Gives the button on its object that cue whenever it is pressed while it cannot be (a locked level).
class refusalCue final : public Behaviour {
public:
    void Awake() override;

    static void describe(TypeBuilder<refusalCue>& t);
};

}  // namespace pb
